// A minimal Qt program with the same kind of window as TRV3 (a menu bar, three combo boxes,
// labels, one picture) that ends at its first painted frame: the baseline for start-up.
#include "FirstFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window.menuBar()->addMenu(QStringLiteral("&Mode"))->addAction(QStringLiteral("&Six"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    auto* client = new QWidget(&window);
    client->setFixedSize(392, 235);
    window.setCentralWidget(client);
    const char* labels[] = {"Brackets:", "Style:", "Axis:"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), client);
        label->setGeometry(196, 14 + 29 * i, 80, 15);
        auto* combo = new QComboBox(client);
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        combo->setGeometry(280, 10 + 29 * i, 64, 21);
    }
    auto* picture = new QLabel(client);
    picture->setPixmap(QPixmap(QStringLiteral(":/baseline/number-1.png")));
    picture->setGeometry(116, 18, 64, 64);
    new FirstFrame(client);
    window.show();
    return app.exec();
}
