// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The Windows build under Wine, for the end-to-end tests that use its packages as a Windows user
// would (labelled "windows" in ctest): a Wine prefix of the test's own, made new in a temporary
// folder and ended with its wineserver; Windows programs run in it; and what Windows itself says
// of windows, executables and the registry there, read with the probes cross-built beside the
// program (tests/windows). The tests run through scripts/with-xvfb; Wine draws each top-level
// window's client area as an X window, which the helpers of X11Session.h read and drive.

#include "WindowsBuild.h"
#include "X11Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace wine {

// Window styles, as winuser.h has them.
constexpr quint32 kCaption = 0x00C00000, kSysMenu = 0x00080000, kThickFrame = 0x00040000,
                  kMinimizeBox = 0x00020000, kMaximizeBox = 0x00010000, kDisabled = 0x08000000;
constexpr quint32 kExDlgModalFrame = 0x00000001, kExTopmost = 0x00000008;

// A probe cross-built beside the program (tests/windows).
inline QString probe(const QString& name)
{
    return windows::build() + QStringLiteral("/tests/") + name;
}

// For a test case's initTestCase: a real X server, Wine, the tools the tests drive the windows
// with and the given files of the Windows build. False when the case is not to go on.
inline bool requireWine(const QStringList& files)
{
    if (!x11::requireRealX({"xdotool", "xwininfo", "unzip"})) return false;
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
        QTest::qFail("wine is missing (scripts/install-deps --windows)", __FILE__, __LINE__);
        return false;
    }
    for (const QString& file : files)
        if (!QFileInfo::exists(file)) {
            QTest::qFail(qPrintable(file + QStringLiteral(" is missing: make the Windows build "
                                                          "first (scripts/build-windows --tests)")),
                         __FILE__, __LINE__);
            return false;
        }
    return true;
}

// A Windows path for a file on the Linux side: Wine shows the root folder as drive Z.
inline QString windowsPath(const QString& unixPath)
{
    return QStringLiteral("Z:") + QDir::cleanPath(unixPath).replace(u'/', u'\\');
}

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString out, err;
};

// What `winprobe windows` says of one top-level window.
struct Window {
    quint64 hwnd = 0, owner = 0;
    quint32 style = 0, exStyle = 0;
    QRect frame, client;  // GetWindowRect, and the client area on the screen
    bool foreground = false;
    QString title;
};

struct Desktop {
    QSize screen;
    QRect workArea;
    QList<Window> windows;

    QList<Window> titled(const QString& title) const
    {
        QList<Window> found;
        for (const Window& w : windows)
            if (w.title == title) found << w;
        return found;
    }
};

// One value of a registry key: its type, REG_SZ or REG_DWORD (its data then in hexadecimal
// digits), and its data.
struct RegistryValue {
    QString type, data;
};

inline QString hex(quint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// A window style as its value and the names of the bits the tests look at.
inline QString styleText(quint32 style)
{
    const struct {
        quint32 bit;
        const char* name;
    } names[] = {{kCaption, "WS_CAPTION"},         {kSysMenu, "WS_SYSMENU"},
                 {kThickFrame, "WS_THICKFRAME"},   {kMinimizeBox, "WS_MINIMIZEBOX"},
                 {kMaximizeBox, "WS_MAXIMIZEBOX"}, {kDisabled, "WS_DISABLED"}};
    QStringList set;
    for (const auto& n : names)
        if ((style & n.bit) == n.bit) set << QLatin1String(n.name);
    return hex(style) + QStringLiteral(" (") + set.join(u'|') + u')';
}

// "left,top,right,bottom" as Windows gives a rectangle.
inline QRect winRect(const QString& text)
{
    const QStringList n = text.split(u',');
    if (n.size() != 4) return QRect();
    return QRect(QPoint(n[0].toInt(), n[1].toInt()), QPoint(n[2].toInt() - 1, n[3].toInt() - 1));
}

// `key=value` fields of one probe line; the title, last, runs to the end of the line.
inline QMap<QString, QString> fields(const QString& line)
{
    QMap<QString, QString> found;
    const int titleAt = line.indexOf(QStringLiteral(" title="));
    const QString head = titleAt < 0 ? line : line.left(titleAt);
    for (const QString& field : head.split(u' ', Qt::SkipEmptyParts))
        if (field.contains(u'=')) found.insert(field.section(u'=', 0, 0), field.section(u'=', 1));
    if (titleAt >= 0) found.insert(QStringLiteral("title"), line.mid(titleAt + 7));
    return found;
}

// A Wine prefix of its own in a temporary folder, made when constructed, a 64-bit Windows 10 as
// scripts/wine-prefix sets it up; its wineserver, and every program still running in it, ends
// when it goes.
class Prefix {
public:
    Prefix()
    {
        QVERIFY(dir_.isValid());
        QProcess make;
        make.setProcessEnvironment(environment());
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(QStringLiteral(TRV3_SOURCE_DIR "/scripts/wine-prefix"), {});
        QVERIFY2(make.waitForFinished(180000) && make.exitCode() == 0,
                 qPrintable(QStringLiteral("making a Wine prefix failed: ") +
                            QString::fromLocal8Bit(make.readAll())));
    }

    ~Prefix()
    {
        QProcess end;
        end.setProcessEnvironment(environment());
        end.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
        end.waitForFinished(20000);
        QProcess wait;
        wait.setProcessEnvironment(environment());
        wait.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
        wait.waitForFinished(20000);
    }

    Prefix(const Prefix&) = delete;
    Prefix& operator=(const Prefix&) = delete;

    QString path() const { return dir_.filePath(QStringLiteral("prefix")); }
    QString driveC() const { return path() + QStringLiteral("/drive_c"); }

    // A path on drive C, "C:\Program Files\TRV3" say, as a Linux path into the prefix.
    QString unixPath(const QString& windowsPath) const
    {
        Q_ASSERT(windowsPath.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive));
        return driveC() + u'/' + windowsPath.mid(3).replace(u'\\', u'/');
    }

    // The environment of a Windows program run here. Wine hands Windows programs the
    // variables of the process that starts them (not those named QT_...), `extra` among them.
    QProcessEnvironment environment(const QStringList& extra = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WINEPREFIX"), path());
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
        // Wine reads Linux file names and arguments in the locale's character set: UTF-8, as
        // our paths have Japanese in them, whatever locale the tests run in (CI's may be C).
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        for (const QString& setting : extra)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        return env;
    }

    // Starts `wine ARGS` in the background; the caller waits for it.
    void start(QProcess& process, const QStringList& args, const QString& workingDir = {},
               const QStringList& extraEnvironment = {}) const
    {
        process.setProcessEnvironment(environment(extraEnvironment));
        process.setWorkingDirectory(workingDir.isEmpty() ? dir_.path() : workingDir);
        process.start(QStringLiteral("wine"), args);
    }

    // Runs `wine ARGS` to its end, which `wine` waits for and whose exit code it returns.
    Run run(const QStringList& args, int timeoutMs = 60000) const
    {
        QProcess process;
        start(process, args);
        Run result;
        result.finished = process.waitForFinished(timeoutMs);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // The screen and the visible top-level windows of the processes run from `program`.
    Desktop desktop(const QString& program = QStringLiteral("trv3.exe")) const
    {
        Desktop desktop;
        const Run probed =
            run({probe(QStringLiteral("winprobe.exe")), QStringLiteral("windows"), program});
        for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QMap<QString, QString> f = fields(line.trimmed());
            if (line.startsWith(QStringLiteral("screen "))) {
                desktop.screen = QSize(f.value(QStringLiteral("width")).toInt(),
                                       f.value(QStringLiteral("height")).toInt());
                desktop.workArea = winRect(f.value(QStringLiteral("work")));
            } else if (line.startsWith(QStringLiteral("window "))) {
                Window w;
                w.hwnd = f.value(QStringLiteral("hwnd")).toULongLong(nullptr, 16);
                w.owner = f.value(QStringLiteral("owner")).toULongLong(nullptr, 16);
                w.style = f.value(QStringLiteral("style")).toUInt(nullptr, 16);
                w.exStyle = f.value(QStringLiteral("exstyle")).toUInt(nullptr, 16);
                w.frame = winRect(f.value(QStringLiteral("rect")));
                w.client = winRect(f.value(QStringLiteral("client")));
                w.foreground = f.value(QStringLiteral("foreground")) == u"1";
                w.title = f.value(QStringLiteral("title"));
                desktop.windows << w;
            }
        }
        return desktop;
    }

    // The processes running `program` (every process, if empty): the file name of each one's
    // program, by its Windows process id.
    QMap<QString, QString> processes(const QString& program = QStringLiteral("trv3.exe")) const
    {
        QMap<QString, QString> found;
        QStringList args{probe(QStringLiteral("winprobe.exe")), QStringLiteral("processes")};
        if (!program.isEmpty()) args << program;
        for (const QString& line : run(args).out.split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(QStringLiteral("process "))) {
                const QMap<QString, QString> f = fields(line.trimmed());
                found.insert(f.value(QStringLiteral("pid")), f.value(QStringLiteral("name")));
            }
        return found;
    }

    // Waits until the windows of `program` are as `ready` wants them; the last look.
    template <typename Ready>
    Desktop waitForDesktop(Ready ready, int ms = 10000,
                           const QString& program = QStringLiteral("trv3.exe")) const
    {
        QElapsedTimer timer;
        timer.start();
        Desktop now = desktop(program);
        while (!ready(now) && timer.elapsed() < ms) {
            QTest::qWait(100);
            now = desktop(program);
        }
        return now;
    }

    // The values of a registry key in the given view (64 or 32), by name; empty when the key
    // is not there. Read from an export of the key, which keeps every character (`reg query`
    // prints through the console's code page).
    QMap<QString, RegistryValue> registry(const QString& key, int view = 64) const
    {
        QMap<QString, RegistryValue> values;
        const QString file = dir_.filePath(QStringLiteral("export.reg"));
        QFile::remove(file);
        const Run exported =
            run({QStringLiteral("reg"), QStringLiteral("export"), key, windowsPath(file),
                 QStringLiteral("/reg:%1").arg(view), QStringLiteral("/y")});
        QFile text(file);
        if (exported.exitCode != 0 || !text.open(QIODevice::ReadOnly)) return values;
        const QByteArray bytes = text.readAll();
        if (bytes.size() < 2) return values;
        // UTF-16 with a byte-order mark; "name"="string" or "name"=dword:hex, one a line.
        const QString lines = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        static const QRegularExpression valueLine(
            QStringLiteral("^\"((?:[^\"\\\\]|\\\\.)*)\"=(.*)$"));
        static const QRegularExpression escaped(QStringLiteral("\\\\(.)"));
        for (const QString& line : lines.split(u'\n')) {
            const auto match = valueLine.match(QString(line).remove(u'\r'));
            if (!match.hasMatch()) continue;
            const QString name = QString(match.captured(1)).replace(escaped, QStringLiteral("\\1"));
            const QString data = match.captured(2);
            if (data.startsWith(u'"') && data.endsWith(u'"'))
                values.insert(
                    name, {QStringLiteral("REG_SZ"),
                           data.mid(1, data.size() - 2).replace(escaped, QStringLiteral("\\1"))});
            else if (data.startsWith(QStringLiteral("dword:")))
                values.insert(name, {QStringLiteral("REG_DWORD"), data.mid(6).toLower()});
            else
                values.insert(name, {data.section(u':', 0, 0), data.section(u':', 1)});
        }
        return values;
    }

    bool keyExists(const QString& key, int view = 64) const
    {
        return run({QStringLiteral("reg"), QStringLiteral("query"), key,
                    QStringLiteral("/reg:%1").arg(view)})
                   .exitCode == 0;
    }

    bool setRegistry(const QString& key, const QString& name, const QString& data) const
    {
        QStringList args{QStringLiteral("reg"), QStringLiteral("add"), key};
        if (name.isEmpty())
            args << QStringLiteral("/ve");
        else
            args << QStringLiteral("/v") << name;
        args << QStringLiteral("/d") << data << QStringLiteral("/f");
        return run(args).exitCode == 0;
    }

private:
    QTemporaryDir dir_;
};

// The program's visible X windows, of any process, whose title is exactly `title`: Wine names
// each top-level window's X window after it.
inline QStringList xWindowsTitled(const QString& title)
{
    QStringList found;
    const QString ids = x11::xdotool({"search", "--onlyvisible", "--name", "."});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        if (x11::xdotool({"getwindowname", id}) == title) found << id;
    return found;
}

// TRV3 for Windows running under Wine, started from its executable (or what `args` name, such as
// a shortcut) by `wine`, until its main window is up; and that window, whose X window is the
// Windows client area: the menu bar and, below it, the client area of the Linux build.
class Program {
public:
    Program(const Prefix& prefix, const QStringList& args, const QString& workingDir,
            const QStringList& environment = {}, int patienceMs = 60000)
        : patienceMs_(patienceMs)
    {
        prefix.start(process_, args, workingDir, environment);
        QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));
        QElapsedTimer timer;
        timer.start();
        while (window_.isEmpty() && timer.elapsed() < patienceMs_ &&
               process_.state() == QProcess::Running) {
            window_ = xWindowsTitled(x11::kMainTitle).value(0);
            if (window_.isEmpty()) QTest::qWait(100);
        }
        // The program's error output is read only on failure: a test may want it whole.
        if (window_.isEmpty())
            QVERIFY2(false,
                     qPrintable(QStringLiteral("the main window did not appear: ") +
                                QString::fromUtf8(process_.readAllStandardError()).right(2000)));
        geometry_ = x11::windowGeometry(window_);
        focus();
        x11::RunningProgram::settle();
    }

    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QProcess& process() { return process_; }
    const QString& window() const { return window_; }
    QRect geometry() const { return geometry_; }

    // Nobody hands Wine's windows the keyboard focus without a window manager: give it to the
    // window directly, never through the root window, which Wine takes for the program losing it.
    void focus() const { x11::xdotool({"windowfocus", "--sync", window_}); }

    // The whole Windows client area as on the screen now, menu bar included.
    QImage image() const { return x11::grabScreen(geometry_); }

    void keys(const QStringList& sequence) const
    {
        for (const QString& key : sequence) {
            x11::xdotool({"key", "--clearmodifiers", key});
            x11::RunningProgram::settle();
        }
    }

    // A click at `at` in the Windows client area (menu bar included).
    void click(QPoint at) const
    {
        const QPoint screen = geometry_.topLeft() + at;
        // From elsewhere: a move with --sync to where the pointer already is waits for ever.
        x11::xdotool({"mousemove", "0", "0"});
        x11::xdotool(
            {"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        x11::xdotool({"click", "1"});
        x11::RunningProgram::settle();
    }

    // The program's one visible window besides the main window: an open list or menu, or
    // another window; empty when there is none.
    QString otherWindow() const
    {
        const QString ids = x11::xdotool(
            {"search", "--onlyvisible", "--pid", QString::number(process_.processId())});
        for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
            if (id != window_) return id;
        return QString();
    }

    // Waits until a list or menu is open (`open`) or none is; the open one.
    QString waitForPopup(bool open, int ms = 10000) const
    {
        QString found = otherWindow();
        QElapsedTimer timer;
        timer.start();
        while (found.isEmpty() == open && timer.elapsed() < ms) {
            QTest::qWait(20);
            found = otherWindow();
        }
        return found;
    }

    // Waits for the program to end by itself; its exit code as `wine` returns it, or -1.
    int waitForExit(int ms = 20000)
    {
        if (!process_.waitForFinished(ms)) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
    QString window_;
    QRect geometry_;
    int patienceMs_;
};

}  // namespace wine
