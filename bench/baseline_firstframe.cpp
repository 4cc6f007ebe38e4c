// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The baseline for start-up: a minimal Qt program with the same kind of window as TRV3 and the
// same things in it, built from stock widgets only. A window of the same size under the same
// style; the same menus; three captions and three lists with the same Japanese texts in the same
// fonts (a Japanese face costs far more to load than a Latin one, and it is the text the window
// has to show); one 64x64 number picture. Nothing in it measures: the start-up benchmark
// preloads the same probe into this program and into TRV3 (see FirstFrameProbe.cpp).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont menuFont(QStringLiteral("IPAPGothic"));
    menuFont.setPixelSize(12);
    QApplication::setFont(menuFont);
    QFont choiceFont(QStringLiteral("IPAGothic"));
    choiceFont.setPixelSize(15);
    choiceFont.setBold(true);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("終了(&X)"));
    QMenu* mode = window.menuBar()->addMenu(QStringLiteral("動作モード(&M)"));
    mode->addAction(QStringLiteral("６枠制(&6)"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->addAction(QStringLiteral("ヘルプ(&H)"));
    help->addAction(QStringLiteral("バージョン情報(&V)"));

    auto* client = new QWidget(&window);
    client->setFixedSize(392, 235);
    window.setCentralWidget(client);
    const QString captions[] = {QStringLiteral("枠制選択："), QStringLiteral("買目選択："),
                                QStringLiteral("軸枠選択：")};
    const QStringList items[] = {
        {QStringLiteral("８枠"), QStringLiteral("６枠")},
        {QStringLiteral("本命"), QStringLiteral("穴目")},
        {QStringLiteral("１枠"), QStringLiteral("２枠"), QStringLiteral("３枠"),
         QStringLiteral("４枠"), QStringLiteral("５枠"), QStringLiteral("６枠"),
         QStringLiteral("７枠"), QStringLiteral("８枠")},
    };
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(captions[i], client);
        caption->setFont(choiceFont);
        caption->setGeometry(196, 14 + 29 * i, 80, 15);
        auto* list = new QComboBox(client);
        list->setFont(choiceFont);
        list->addItems(items[i]);
        list->setGeometry(280, 10 + 29 * i, 64, 21);
    }
    auto* picture = new QLabel(client);
    picture->setPixmap(QPixmap(QStringLiteral(":/baseline/number-1.png")));
    picture->setGeometry(116, 18, 64, 64);

    window.show();
    return app.exec();
}
