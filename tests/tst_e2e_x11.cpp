// End to end on a real X server: the real program, driven with X input events (xdotool) and
// read back from screenshots of the screen. Catches what only X11 shows: the title as the window
// manager sees it, the menu bar's height, fonts, and the whole road from a key press to pixels.
// Run through scripts/with-xvfb, which starts a private Xvfb.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

constexpr int kClientWidth = 392;
constexpr int kClientHeight = 235;

// The colours that tell the brackets' pictures apart: each fills its picture's edge.
const QRgb kBracketBackground[9] = {0,
                                    qRgb(255, 255, 255),
                                    qRgb(0, 0, 0),
                                    qRgb(255, 0, 0),
                                    qRgb(0, 0, 255),
                                    qRgb(255, 255, 0),
                                    qRgb(0, 255, 0),
                                    qRgb(255, 153, 0),
                                    qRgb(255, 204, 255)};

QString tool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(10000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& args)
{
    return tool(QStringLiteral("xdotool"), args);
}

// The program's visible windows whose title is exactly `title` (xdotool's own pattern matching
// is not to be trusted with non-ASCII titles in every locale).
QStringList windowsTitled(qint64 pid, const QString& title)
{
    QStringList found;
    const QString ids = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        if (xdotool({"getwindowname", id}) == title) found << id;
    return found;
}

QString colourName(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The running program, its main window and a recorder standing in for the desktop's file opener.
class RunningProgram {
public:
    explicit RunningProgram(const QString& executable)
    {
        QVERIFY(fakes_.isValid());
        openerLog_ = fakes_.filePath(QStringLiteral("opened.log"));
        QFile opener(fakes_.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // Records its arguments, one a line; the path of the log is quoted for the shell here,
        // in the fake's own text, and never comes from the program.
        opener.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; "
                                    "done\n")
                         .arg(openerLog_)
                         .toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), fakes_.path() + u':' + env.value(QStringLiteral("PATH")));
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("DESKTOP_SESSION"));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QFileInfo(executable).absolutePath());
        process_.start(executable, {});
        QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));

        QElapsedTimer timer;
        timer.start();
        while (window_.isEmpty() && timer.elapsed() < 20000) {
            window_ = windowsTitled(process_.processId(), QStringLiteral("Torvane Share-Version"))
                          .value(0);
            if (window_.isEmpty()) QTest::qWait(100);
        }
        QVERIFY2(!window_.isEmpty(), "the main window did not appear");
        xdotool({"windowfocus", "--sync", window_});
        settle();
    }

    ~RunningProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    QProcess& process() { return process_; }
    const QString& window() const { return window_; }
    QString openerLog() const { return openerLog_; }

    QRect geometry() const
    {
        QRect r;
        const QString shell = xdotool({"getwindowgeometry", "--shell", window_});
        for (const QString& line : shell.split(u'\n')) {
            const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
            if (key == u"X") r.moveLeft(value.toInt());
            if (key == u"Y") r.moveTop(value.toInt());
            if (key == u"WIDTH") r.setWidth(value.toInt());
            if (key == u"HEIGHT") r.setHeight(value.toInt());
        }
        return r;
    }

    // The area below the menu bar, as on the screen now.
    QImage client() const
    {
        const QRect g = geometry();
        const int menuBar = g.height() - kClientHeight;
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, g.x(), g.y() + menuBar, kClientWidth, kClientHeight)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void keys(const QStringList& sequence)
    {
        for (const QString& key : sequence) {
            xdotool({"key", "--clearmodifiers", key});
            settle();
        }
    }

    void clickClient(QPoint at)
    {
        const QRect g = geometry();
        const QPoint screen = g.topLeft() + QPoint(0, g.height() - kClientHeight) + at;
        xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        xdotool({"click", "1"});
        settle();
    }

    // Waits until the program has handled what it was sent: one round trip through the server
    // and a little time for the program's own event loop and painting.
    static void settle()
    {
        tool(QStringLiteral("xdotool"), {"sleep", "0.15"});
    }

private:
    QTemporaryDir fakes_;
    QString openerLog_;
    QProcess process_;
    QString window_;
};

// Waits until the client area shows what `ready` wants, then returns it.
template <typename Ready> QImage waitForClient(const RunningProgram& program, Ready ready)
{
    QImage image;
    QElapsedTimer timer;
    timer.start();
    do {
        image = program.client();
        if (ready(image)) break;
        QTest::qWait(50);
    } while (timer.elapsed() < 5000);
    return image;
}

// The bracket whose picture stands in the frame whose picture starts at `topLeft`, or 0.
int bracketAt(const QImage& client, QPoint topLeft)
{
    const QRgb edge = client.pixel(topLeft + QPoint(1, 1));
    for (int b = 1; b <= 8; ++b)
        if (edge == kBracketBackground[b]) return b;
    return 0;
}

QList<int> shownPrediction(const QImage& client)
{
    QList<int> brackets{bracketAt(client, {116, 18})};
    for (int slot = 0; slot < 4; ++slot) brackets << bracketAt(client, {20 + 96 * slot, 150});
    return brackets;
}

int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

QStringList openedFiles(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList files;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        files << QUrl(line).toLocalFile();
    return files;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowShowsTitleSizeAndFirstPrediction();
    void pickingAxisThreeByKeyboardShowsItsPartners();
    void helpAboutAndQuitFromTheRealMenu();
    void helpFromDirectoryWithShellCharactersOpensExactlyThatFile();
};

void TestEndToEnd::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a real X server: run through scripts/with-xvfb");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing (scripts/install-deps)");
}

void TestEndToEnd::windowShowsTitleSizeAndFirstPrediction()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    QCOMPARE(xdotool({"getwindowname", program.window()}), QStringLiteral("Torvane Share-Version"));
    const QRect g = program.geometry();
    QCOMPARE(g.width(), kClientWidth);
    const int menuBar = g.height() - kClientHeight;
    QVERIFY2(menuBar >= 16 && menuBar <= 32, qPrintable(QString("menu bar %1 high").arg(menuBar)));

    const QImage client =
        waitForClient(program, [](const QImage& c) { return shownPrediction(c)[1] == 4; });
    QCOMPARE(shownPrediction(client), (QList<int>{1, 4, 6, 2, 3}));
    const struct {
        QPoint at;
        QRgb colour;
        const char* what;
    } facts[] = {
        {{5, 5}, qRgb(0xEF, 0xEF, 0xEF), "button face in the top-left corner"},
        {{109, 50}, qRgb(255, 0, 0), "red outline of the axis frame"},
        {{301, 182}, qRgb(0, 0, 255), "blue outline of the fourth partner frame"},
        {{13, 182}, qRgb(0, 0, 0), "black outline of the first partner frame"},
        {{112, 50}, qRgb(255, 255, 255), "white band inside the axis frame"},
        {{200, 115}, qRgb(0, 0, 0), "horizontal bar"},
        {{343, 115}, qRgb(0xEF, 0xEF, 0xEF), "right of the horizontal bar's end"},
    };
    for (const auto& fact : facts)
        QVERIFY2(client.pixel(fact.at) == fact.colour,
                 qPrintable(QString("%1 at (%2,%3) is %4")
                                .arg(fact.what)
                                .arg(fact.at.x())
                                .arg(fact.at.y())
                                .arg(colourName(client.pixel(fact.at)))));

    // The first label's text is drawn in a real face: ink across most of its 80-pixel box.
    int inkLeft = 999, inkRight = -1;
    for (int y = 14; y < 29; ++y)
        for (int x = 196; x < 276; ++x)
            if (qGray(client.pixel(x, y)) < 96) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    QVERIFY2(inkLeft <= 198 && inkRight >= 260,
             qPrintable(QString("label ink spans %1..%2").arg(inkLeft).arg(inkRight)));

    if (const QByteArray dir = qgetenv("TRV3_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QGuiApplication::primaryScreen()
            ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
            .save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("screenshot.png")));
    }
}

void TestEndToEnd::pickingAxisThreeByKeyboardShowsItsPartners()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    // A click on the axis label puts the focus in the axis list; two steps down pick "３枠".
    program.clickClient({196 + 20, 72 + 7});
    program.keys({"Down", "Down"});
    const QImage client =
        waitForClient(program, [](const QImage& c) { return shownPrediction(c)[0] == 3; });
    QCOMPARE(shownPrediction(client), (QList<int>{3, 2, 1, 5, 8}));
    // Brackets 4, 6 and 7 are hidden: their colours are nowhere but on the blue frame outline.
    QCOMPARE(countColour(client, kBracketBackground[6]), 0);
    QCOMPARE(countColour(client, kBracketBackground[7]), 0);
    QCOMPARE(countColour(client.copy(0, 0, 300, kClientHeight), kBracketBackground[4]), 0);
}

void TestEndToEnd::helpAboutAndQuitFromTheRealMenu()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    // Six brackets from the menu: the fourth frame goes, bracket 1 stays at the axis.
    program.keys({"alt+m", "6"});
    QImage client = waitForClient(
        program, [](const QImage& c) { return c.pixel(301, 182) == qRgb(0xEF, 0xEF, 0xEF); });
    QCOMPARE(shownPrediction(client), (QList<int>{1, 3, 2, 4, 0}));

    program.keys({"alt+h", "h"});
    QTRY_COMPARE_WITH_TIMEOUT(
        openedFiles(program.openerLog()),
        QStringList{QFileInfo(QStringLiteral(TRV3_EXECUTABLE)).absolutePath() + "/TRV3.HLP"},
        5000);

    program.keys({"alt+h", "v"});
    const qint64 pid = program.process().processId();
    const QString aboutTitle = QStringLiteral("バージョン情報");
    QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, aboutTitle).size(), 1, 5000);
    const QString about = windowsTitled(pid, aboutTitle).value(0);
    // Without a window manager nobody hands the new window the input focus: do it as one would.
    xdotool({"windowfocus", "--sync", about});
    RunningProgram::settle();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(about.toULongLong()).toImage();
    QCOMPARE(shot.size(), QSize(245, 153));
    QCOMPARE(shot.pixel(2, 2), qRgb(255, 255, 255));
    if (const QByteArray dir = qgetenv("TRV3_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("about.png")));
    // OK has the focus: Space presses it and the window goes.
    program.keys({"space"});
    QTRY_VERIFY_WITH_TIMEOUT(windowsTitled(pid, aboutTitle).isEmpty(), 5000);

    xdotool({"windowfocus", "--sync", program.window()});
    program.keys({"alt+f", "x"});
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

void TestEndToEnd::helpFromDirectoryWithShellCharactersOpensExactlyThatFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString dir = root.filePath(QStringLiteral("my tools; $(touch pwned) `touch pwned2` 'q' \"dq\" & |"));
    QVERIFY(QDir().mkpath(dir));
    const QString executable = dir + QStringLiteral("/trv3");
    QVERIFY(QFile::copy(QStringLiteral(TRV3_EXECUTABLE), executable));

    RunningProgram program(executable);
    if (QTest::currentTestFailed()) return;
    program.keys({"alt+h", "h"});
    QTRY_COMPARE_WITH_TIMEOUT(openedFiles(program.openerLog()),
                              QStringList{dir + QStringLiteral("/TRV3.HLP")}, 5000);
    program.keys({"alt+f", "x"});
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitCode(), 0);
    // Nothing in the path was run.
    for (const QString& where : {dir, root.path(), QDir::currentPath()})
        for (const char* name : {"pwned", "pwned2"})
            QVERIFY2(!QFile::exists(where + u'/' + QLatin1String(name)), qPrintable(where));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e_x11.moc"
