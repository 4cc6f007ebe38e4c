// The program entry's guard: a failure that escapes the building of the main window ends the
// program with the error box and exit code 0; a normal run ends with exit code 0 and no box.
// Each case runs the entry afresh, with an application object of its own.

#include "Application.h"
#include "MainUnit.h"
#include "MessageBox.h"
#include "ProgramEntry.h"

#include <QTimer>
#include <QtTest>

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

struct BoxRecorder {
    QList<MessageBoxRequest> boxes;
    BoxRecorder()
    {
        MessageBox::setPresenter([this](const MessageBoxRequest& box) { boxes.append(box); });
    }
    ~BoxRecorder() { MessageBox::setPresenter({}); }
};

char programName[] = "trv3";

// The entry's steps as the program takes them, with the main window's class as given.
template <typename Form> int runEntry(bool &loopRan)
{
    int argc = 1;
    char* argv[] = {programName, nullptr};
    return runGuarded(argc, argv, [&](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        app.createForm<Form>();
        // Closing the main window at once, as a user's Quit would, ends the loop.
        QTimer::singleShot(0, app.mainForm(), [&] {
            loopRan = true;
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
    void failureBuildingMainWindowShowsErrorBoxAndExitsZero_data();
    void failureBuildingMainWindowShowsErrorBoxAndExitsZero();
    void normalRunEndsWithExitCodeZeroAndNoBox();
};

void TestStartup::failureBuildingMainWindowShowsErrorBoxAndExitsZero_data()
{
    QTest::addColumn<Failure>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("std::exception") << Failure::Standard
                                    << QStringLiteral("the window could not be built");
    QTest::newRow("any other kind") << Failure::Other << QString();
}

void TestStartup::failureBuildingMainWindowShowsErrorBoxAndExitsZero()
{
    QFETCH(Failure, kind);
    QFETCH(QString, text);
    BoxRecorder recorder;
    failure = kind;
    bool loopRan = false;

    QCOMPARE(runEntry<FailingForm>(loopRan), 0);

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

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestStartup tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_startup.moc"
