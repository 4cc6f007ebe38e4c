// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The real executable where no display answers: one line naming the displays it tried and exit
// status 1, never an abort with a core dump; the offscreen platform, which needs no display, still
// runs it. And when its X server goes away under it: one line naming the display that was lost.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A display number on which no X server listens.
QString freeDisplay()
{
    for (int n = 90; n < 200; ++n)
        if (!QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(n))) return u":%1"_s.arg(n);
    return u":199"_s;
}

QStringList lines(const QByteArray& output)
{
    QStringList found;
    for (const QString& line : QString::fromLocal8Bit(output).split(u'\n'))
        if (!line.trimmed().isEmpty()) found << line;
    return found;
}

}  // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWithoutADisplayEndsWithOneLineAndStatusOne_data();
    void startWithoutADisplayEndsWithOneLineAndStatusOne();
    void offscreenPlatformNeedsNoDisplay();
    void losingTheXServerEndsWithOneLineNamingIt();

private:
    // The environment of a desktop with no display at all, plus `settings` ("NAME=value").
    QProcessEnvironment environment(const QStringList& settings) const;

    QTemporaryDir runtime_;  // the session's runtime directory, where Wayland sockets live
};

void TestDisplay::initTestCase()
{
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment TestDisplay::environment(const QStringList& settings) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "QT_SCALE_FACTOR"})
        env.remove(QLatin1String(name));
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime_.path());
    for (const QString& setting : settings)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return env;
}

void TestDisplay::startWithoutADisplayEndsWithOneLineAndStatusOne_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("named");  // what the line must name
    const QString x = freeDisplay();
    QTest::newRow("no DISPLAY") << QStringList{} << QStringList{u"DISPLAY is not set"_s};
    QTest::newRow("no X server on DISPLAY")
        << QStringList{u"DISPLAY="_s + x} << QStringList{u"\"%1\""_s.arg(x)};
    QTest::newRow("X11 asked for, no X server")
        << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"DISPLAY="_s + x}
        << QStringList{u"\"%1\""_s.arg(x)};
    QTest::newRow("Wayland session without a compositor")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=trv3-none"_s,
                       u"DISPLAY="_s + x}
        << QStringList{u"\"trv3-none\""_s, u"\"%1\""_s.arg(x)};
    QTest::newRow("Wayland asked for, no compositor")
        << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=trv3-none"_s}
        << QStringList{u"\"trv3-none\""_s};
}

void TestDisplay::startWithoutADisplayEndsWithOneLineAndStatusOne()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, named);
    QProcess program;
    program.setProcessEnvironment(environment(settings));
    program.start(QStringLiteral(TRV3_EXECUTABLE), {});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY2(program.waitForFinished(20000), "the program did not end");

    const QStringList said = lines(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
             qPrintable(u"the program ended by a signal; it said: "_s + said.join(u" / "_s)));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(said.size() == 1, qPrintable(u"it said: "_s + said.join(u" / "_s)));
    for (const QString& name : named)
        QVERIFY2(said[0].contains(name), qPrintable(said[0] + u" does not name "_s + name));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

void TestDisplay::offscreenPlatformNeedsNoDisplay()
{
    QProcess program;
    program.setProcessEnvironment(environment({u"QT_QPA_PLATFORM=offscreen"_s}));
    program.start(QStringLiteral(TRV3_EXECUTABLE), {});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY2(!program.waitForFinished(1500),
             qPrintable(u"the program ended: "_s +
                        QString::fromLocal8Bit(program.readAllStandardError())));
    program.kill();
    program.waitForFinished(5000);
}

// The X server is stopped while the window is up.
void TestDisplay::losingTheXServerEndsWithOneLineNamingIt()
{
    for (const char* tool : {"Xvfb", "xdotool"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QLatin1String(tool) + u" is missing (scripts/install-deps)"_s));
    QProcess server;
    server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"800x600x24"_s,
                             u"-nolisten"_s, u"tcp"_s});
    QVERIFY(server.waitForStarted(10000));
    QVERIFY2(server.waitForReadyRead(20000), "Xvfb did not start");
    const QString display = u":"_s + QString::fromLatin1(server.readLine()).trimmed();

    const QProcessEnvironment env = environment({u"DISPLAY="_s + display});
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TRV3_EXECUTABLE), {});
    QVERIFY(program.waitForStarted(10000));
    QProcess search;
    search.setProcessEnvironment(env);
    search.start(u"xdotool"_s,
                 {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"Torvane"_s});
    QVERIFY2(search.waitForFinished(20000) && search.exitCode() == 0,
             "the main window did not appear");

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    QVERIFY2(program.waitForFinished(10000), "the program went on without its display");
    const QStringList said = lines(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
             qPrintable(u"the program ended by a signal; it said: "_s + said.join(u" / "_s)));
    QVERIFY(program.exitCode() != 0);
    QVERIFY2(said.size() == 1, qPrintable(u"it said: "_s + said.join(u" / "_s)));
    QVERIFY2(said[0].contains(u"\"%1\""_s.arg(display)),
             qPrintable(said[0] + u" does not name "_s + display));
}

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
