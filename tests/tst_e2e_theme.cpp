// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// End to end on a real X server: the windows keep their own colours under a desktop theme with a
// dark colour scheme. The real program runs once with no platform theme and once with the GTK
// platform theme set to a dark theme; the main window, its open menu and list and the About window
// must come out the same to the pixel. Run through scripts/with-xvfb.

#include "X11Session.h"

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

struct Shots {
    QImage main, menu, list, about;
};

void setDarkTheme(bool dark)
{
    if (dark) {
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
        qputenv("GTK_THEME", "Adwaita:dark");
    } else {
        qunsetenv("QT_QPA_PLATFORMTHEME");
        qunsetenv("GTK_THEME");
    }
}

// The main window with its first prediction, the Help menu open, the axis list open, and the
// About window, each as on the screen.
Shots shoot(bool dark)
{
    // The pointer away from every window, where the last run may have left it over a list (no
    // --sync: that waits for a motion, and the pointer may be there already).
    xdotool({"mousemove", "1000", "750"});
    setDarkTheme(dark);
    Shots shots;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    setDarkTheme(false);
    if (QTest::currentTestFailed()) return shots;
    waitForClient(program, [](const QImage& c) { return shownPrediction(c)[1] == 4; });
    shots.main = grabScreen(program.geometry());

    // Each window is taken once its program has painted it, against the screen before it came.
    QImage before = grabWholeScreen();
    program.keys({"alt+h"});
    shots.menu = grabPainted(before, program.waitForPopup(true));
    program.keys({"Escape", "Escape"});
    program.waitForPopup(false);

    before = grabWholeScreen();
    program.clickClient({280 + 20, 69 + 10});
    shots.list = grabPainted(before, program.waitForPopup(true));
    program.keys({"Escape"});
    program.waitForPopup(false);
    xdotool({"mousemove", "1000", "750"});

    program.focusMainWindow();
    before = grabWholeScreen();
    program.keys({"alt+h", "v"});
    const qint64 pid = program.process().processId();
    QString about;
    QElapsedTimer timer;
    timer.start();
    while (about.isEmpty() && timer.elapsed() < 5000) {
        about = windowsTitled(pid, kAboutTitle).value(0);
        if (about.isEmpty()) QTest::qWait(50);
    }
    if (about.isEmpty()) return shots;
    xdotool({"windowfocus", "--sync", about});
    shots.about = grabPainted(before, about);
    return shots;
}

// Where two pictures differ: the count of pixels and the first one.
QString difference(const QImage& plain, const QImage& themed)
{
    if (plain.size() != themed.size())
        return u"%1x%2 against %3x%4"_s.arg(plain.width())
            .arg(plain.height())
            .arg(themed.width())
            .arg(themed.height());
    int count = 0;
    QString first;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != themed.pixel(x, y) && count++ == 0)
                first = u"first at (%1,%2): %3 against %4"_s.arg(x).arg(y).arg(
                    colourName(plain.pixel(x, y)), colourName(themed.pixel(x, y)));
    return count == 0 ? QString() : u"%1 pixels differ, %2"_s.arg(count).arg(first);
}

}  // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowsLookTheSameUnderADarkDesktopTheme();
};

void TestTheme::initTestCase()
{
    requireRealX();
}

void TestTheme::windowsLookTheSameUnderADarkDesktopTheme()
{
    // The control: the dark theme does reach a plain Qt program here.
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORMTHEME"_s, u"gtk3"_s);
    env.insert(u"GTK_THEME"_s, u"Adwaita:dark"_s);
    // No session bus, as for the program: none is launched for the probe to leave behind.
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/trv3-no-session-bus"_s);
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(TRV3_THEME_PROBE), {});
    QVERIFY(probe.waitForFinished(20000));
    const int lightness = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toInt();
    QVERIFY2(lightness < 100,
             qPrintable(u"the dark theme does not reach Qt programs here (window lightness %1): "
                        "is qt6-gtk-platformtheme installed?"_s.arg(lightness)));

    const Shots plain = shoot(false);
    if (QTest::currentTestFailed()) return;
    const Shots themed = shoot(true);
    if (QTest::currentTestFailed()) return;

    const QByteArray dir = qgetenv("TRV3_SCREENSHOT_DIR");
    const struct {
        const char* what;
        QImage Shots::*shot;
    } windows[] = {{"main window", &Shots::main},
                   {"Help menu", &Shots::menu},
                   {"axis list", &Shots::list},
                   {"About window", &Shots::about}};
    QStringList problems;
    for (const auto& w : windows) {
        const QImage& a = plain.*w.shot;
        const QImage& b = themed.*w.shot;
        if (a.isNull() || b.isNull()) {
            problems << u"%1 not seen"_s.arg(QLatin1String(w.what));
            continue;
        }
        if (const QString d = difference(a, b); !d.isEmpty()) {
            problems << QLatin1String(w.what) + u": "_s + d;
            if (!dir.isEmpty()) {
                const QString name = QString::fromLatin1(w.what).replace(u' ', u'-');
                a.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + u"-plain.png"_s));
                b.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + u"-dark.png"_s));
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

QTEST_MAIN(TestTheme)
#include "tst_e2e_theme.moc"
