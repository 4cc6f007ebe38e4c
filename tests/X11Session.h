// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The real program on a real X server, driven with X input events (xdotool) and read back from the
// screen. Shared by the end-to-end tests, which run through scripts/with-xvfb: a private Xvfb of
// their own, with no window manager.

#include "engine/Engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace x11 {

// The titles of the program's windows, by which the tests find them.
inline const QString kMainTitle = QStringLiteral("Torvane Share-Version");
inline const QString kAboutTitle = QStringLiteral("バージョン情報");
inline const QString kManualTitle = QStringLiteral("TRV3 ヘルプ");

constexpr int kClientWidth = 392;
constexpr int kClientHeight = 235;
constexpr QRgb kButtonFace = qRgb(0xEF, 0xEF, 0xEF);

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

// Top-left corners of the pictures in the axis frame and in the four partner frames, and a pixel
// on the outline of the axis frame and of the fourth partner frame.
const QPoint kAxisPicture(116, 18);
const QPoint kPartnerPicture[4] = {{20, 150}, {116, 150}, {212, 150}, {308, 150}};
const QPoint kAxisOutline(109, 50);
const QPoint kFourthOutline(301, 182);

// For a test case's initTestCase: skips the case without a real X server, fails it when one of
// the tools it drives the program with is missing. False when the case is not to go on.
inline bool requireRealX(std::initializer_list<const char*> tools = {"xdotool"})
{
    if (QGuiApplication::platformName() != u"xcb") {
        QTest::qSkip("needs a real X server: run through scripts/with-xvfb", __FILE__, __LINE__);
        return false;
    }
    for (const char* name : tools)
        if (QStandardPaths::findExecutable(QLatin1String(name)).isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 is missing (scripts/install-deps)")
                                        .arg(QLatin1String(name))),
                         __FILE__, __LINE__);
            return false;
        }
    return true;
}

inline QString tool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(10000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString xdotool(const QStringList& args)
{
    return tool(QStringLiteral("xdotool"), args);
}

// The program's visible windows whose title is exactly `title` (xdotool's own pattern matching
// is not to be trusted with non-ASCII titles in every locale).
inline QStringList windowsTitled(qint64 pid, const QString& title)
{
    QStringList found;
    const QString ids =
        xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        if (xdotool({"getwindowname", id}) == title) found << id;
    return found;
}

// Where the window's client area is on the screen. xwininfo rather than xdotool, which counts
// the frame of a window manager twice.
inline QRect windowGeometry(const QString& window)
{
    QRect r;
    const QString info = tool(QStringLiteral("xwininfo"), {"-id", window});
    for (const QString& line : info.split(u'\n')) {
        const QString key = line.section(u':', 0, 0).trimmed();
        const int value = line.section(u':', 1).trimmed().toInt();
        if (key == u"Absolute upper-left X") r.moveLeft(value);
        if (key == u"Absolute upper-left Y") r.moveTop(value);
        if (key == u"Width") r.setWidth(value);
        if (key == u"Height") r.setHeight(value);
    }
    return r;
}

inline QImage grabScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage grabWholeScreen()
{
    return grabScreen(QGuiApplication::primaryScreen()->geometry());
}

// A window that has just been mapped, once its program has painted it: a window with no
// background of its own shows what was on the screen there before (`before`, the whole screen)
// until the first paint, or one flat colour where the server fills it. Painted means: not the
// old picture, not one flat colour, and unchanged for a third of a second, so that a repaint
// still on its way (the focus arriving after the first paint) is waited for too. A slow program
// (a sanitizer build on a busy machine) may take far longer than any fixed pause to get there.
inline QImage grabPainted(const QImage& before, const QString& window, int patienceMs = 20000)
{
    const QRect area = windowGeometry(window);
    const QImage old = before.copy(area);
    const auto flat = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0)) return false;
        return true;
    };
    constexpr int kStepMs = 60, kSteadySteps = 6;
    QImage last;
    int steady = 0;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QImage shot = grabScreen(area);
        steady = shot == last && shot != old && !flat(shot) ? steady + 1 : 0;
        if (steady == kSteadySteps || timer.elapsed() > patienceMs) return shot;
        last = shot;
        QTest::qWait(kStepMs);
    }
}

inline QString colourName(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The bracket whose picture stands in the frame whose picture starts at `topLeft`, or 0.
inline int bracketAt(const QImage& client, QPoint topLeft)
{
    const QRgb edge = client.pixel(topLeft + QPoint(1, 1));
    for (int b = 1; b <= 8; ++b)
        if (edge == kBracketBackground[b]) return b;
    return 0;
}

// The axis bracket, then the bracket in each of the four partner frames (0 for an empty frame).
inline QList<int> shownPrediction(const QImage& client)
{
    QList<int> brackets{bracketAt(client, kAxisPicture)};
    for (const QPoint& place : kPartnerPicture)
        brackets << bracketAt(client, place);
    return brackets;
}

inline QString describe(const QList<int>& brackets)
{
    QStringList parts;
    for (int b : brackets)
        parts << QString::number(b);
    return parts.join(u',');
}

// What the window should show for a selection: the axis bracket, then the bracket in each of the
// four partner frames (0: empty), from the dial itself; empty if the dial refuses the selection.
inline QList<int> dialPrediction(int waku, int kaime, int jiku)
{
    DialResult result{{0, 0, 0, 0}};
    if (DialSelect(result, waku, kaime, jiku) != 0) return {};
    return {jiku + 1, result.slots[0], result.slots[1], result.slots[2],
            waku == 0 ? result.slots[3] : 0};
}

// Each line the fake file opener was handed, as a local path.
inline QStringList openedFiles(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList files;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        files << QUrl(line).toLocalFile();
    return files;
}

// The running program, its main window and a recorder standing in for the desktop's file opener.
// `wrapper` goes before the executable on the command line (a memory checker, say); `patienceMs`
// is how long to wait for the window and, through waitForClient, for each change to show;
// `environment` adds or replaces variables of the program's environment ("NAME=value").
class RunningProgram {
public:
    explicit RunningProgram(const QString& executable, const QStringList& wrapper = {},
                            int patienceMs = 20000, const QStringList& environment = {})
        : patienceMs_(patienceMs)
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
        env.insert(QStringLiteral("PATH"),
                   fakes_.path() + u':' + env.value(QStringLiteral("PATH")));
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("DESKTOP_SESSION"));
        // A session bus that is not there: without any, libdbus would fork a helper to launch
        // one, and both the helper and the buffer it leaves would show up in the memory checks.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") +
                       fakes_.filePath(QStringLiteral("no-session-bus")));
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QFileInfo(executable).absolutePath());
        if (wrapper.isEmpty())
            process_.start(executable, {});
        else
            process_.start(wrapper.first(), wrapper.mid(1) << executable);
        QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));

        QElapsedTimer timer;
        timer.start();
        while (window_.isEmpty() && timer.elapsed() < patienceMs_ &&
               process_.state() == QProcess::Running) {
            window_ = windowsTitled(process_.processId(), kMainTitle).value(0);
            if (window_.isEmpty()) QTest::qWait(100);
        }
        QVERIFY2(!window_.isEmpty(), "the main window did not appear");
        geometry_ = windowGeometry(window_);
        focusMainWindow();
        settle();
    }

    ~RunningProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    QProcess& process() { return process_; }
    const QString& window() const { return window_; }
    QString openerLog() const { return openerLog_; }
    int patience() const { return patienceMs_; }

    // Without a window manager nobody hands a window the input focus: do it as one would.
    void focusMainWindow() const { xdotool({"windowfocus", "--sync", window_}); }

    // The window does not move on its own (there is no window manager), so the place found at
    // start-up stands; the menu bar is whatever the window has above the client area.
    QRect geometry() const { return geometry_; }
    QPoint clientOrigin() const
    {
        return geometry_.topLeft() + QPoint(0, geometry_.height() - kClientHeight);
    }

    // The area below the menu bar, as on the screen now.
    QImage client() const
    {
        return grabScreen(QRect(clientOrigin(), QSize(kClientWidth, kClientHeight)));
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
        const QPoint screen = clientOrigin() + at;
        xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        xdotool({"click", "1"});
        settle();
    }

    // The program's one visible window besides the main window: an open list or menu.
    QString popup() const
    {
        const QString ids = xdotool({"search", "--onlyvisible", "--pid",
                                     QString::number(process_.processId()), "--name", "."});
        for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
            if (id != window_) return id;
        return QString();
    }

    // Waits until a list or menu is open (`open`) or none is; returns the open one.
    QString waitForPopup(bool open) const
    {
        QString found = popup();
        QElapsedTimer timer;
        timer.start();
        while (found.isEmpty() == open && timer.elapsed() < patienceMs_) {
            QTest::qWait(5);
            found = popup();
        }
        return found;
    }

    // Waits until the program has handled what it was sent: one round trip through the server
    // and a little time for the program's own event loop and painting.
    static void settle() { tool(QStringLiteral("xdotool"), {"sleep", "0.15"}); }

private:
    QTemporaryDir fakes_;
    QString openerLog_;
    QProcess process_;
    QString window_;
    QRect geometry_;
    int patienceMs_;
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
        QTest::qWait(20);
    } while (timer.elapsed() < program.patience());
    return image;
}

}  // namespace x11
