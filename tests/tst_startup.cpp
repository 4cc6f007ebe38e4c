// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The program entry's guard: a failure that escapes the building of the main window ends the
// program with the error box and exit code 1; a normal run ends with exit code 0 and no box.
// Each case runs the entry afresh, with an application object of its own.

#include "BoxRecorder.h"
#include "app/ProgramEntry.h"
#include "application/Application.h"
#include "main/MainUnit.h"
#include "widgets/MessageBox.h"

#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

enum class Failure { None, Standard, Other };
Failure failure = Failure::None;

// A main window whose building fails, as a failed allocation in the constructor would.
class FailingForm : public QWidget {
public:
    FailingForm()
    {
        if (failure == Failure::Standard) throw std::runtime_error("the window could not be built");
        if (failure == Failure::Other) throw 42;
    }
};

char programName[] = "trv3";

// The entry's steps as the program takes them, with the main window's class as given.
// `whileUp` runs inside the event loop, just before the window closes.
template <typename Form>
int runEntry(bool& loopRan, int argc = 1, char** argv = nullptr,
             const std::function<void()>& whileUp = {})
{
    char* plain[] = {programName, nullptr};
    if (!argv) argv = plain;
    return runGuarded(argc, argv, [&](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        app.createForm<Form>();
        // Closing the main window at once, as a user's Quit would, ends the loop.
        QTimer::singleShot(0, app.mainForm(), [&] {
            loopRan = true;
            if (whileUp) whileUp();
            app.mainForm()->close();
        });
        app.run();
    });
}

}  // namespace

Q_DECLARE_METATYPE(Failure)

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureBuildingMainWindowShowsErrorBoxAndExitsOne_data();
    void failureBuildingMainWindowShowsErrorBoxAndExitsOne();
    void normalRunEndsWithExitCodeZeroAndNoBox();
    void commandLineOptionsAreNotRead();
};

void TestStartup::failureBuildingMainWindowShowsErrorBoxAndExitsOne_data()
{
    QTest::addColumn<Failure>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("std::exception")
        << Failure::Standard << QStringLiteral("the window could not be built");
    QTest::newRow("any other kind") << Failure::Other << QString();
}

void TestStartup::failureBuildingMainWindowShowsErrorBoxAndExitsOne()
{
    QFETCH(Failure, kind);
    QFETCH(QString, text);
    BoxRecorder recorder;
    failure = kind;
    bool loopRan = false;

    QCOMPARE(runEntry<FailingForm>(loopRan), 1);

    QVERIFY2(!loopRan, "the event loop ran after start-up had failed");
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, text);
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("TRV3"));
    QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
}

void TestStartup::normalRunEndsWithExitCodeZeroAndNoBox()
{
    BoxRecorder recorder;
    bool loopRan = false;

    QCOMPARE(runEntry<TMainForm>(loopRan), 0);

    QVERIFY(loopRan);
    QCOMPARE(recorder.boxes.size(), 0);
}

// Qt's own options among them: none reaches the application object.
void TestStartup::commandLineOptionsAreNotRead()
{
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char name[] = "-name";
    char other[] = "other";
    char* argv[] = {programName, reverse, style, windows, name, other, nullptr};
    int argc = 6;
    BoxRecorder recorder;
    bool loopRan = false;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    QStringList arguments;
    QString styleName;
    // Reads what the application object made of the command line while the window is up.
    const auto probe = [&] {
        direction = QGuiApplication::layoutDirection();
        arguments = QCoreApplication::arguments();
        styleName = QApplication::style()->name();
    };

    QCOMPARE(runEntry<TMainForm>(loopRan, argc, argv, probe), 0);

    QVERIFY(loopRan);
    QCOMPARE(direction, Qt::LeftToRight);
    QCOMPARE(arguments, QStringList{QString::fromLatin1(programName)});
    QVERIFY2(styleName.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0,
             qPrintable(styleName));
    QCOMPARE(recorder.boxes.size(), 0);
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestStartup tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup.moc"
