// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Help in the Windows build, from the portable zip under Wine (PortableZip.h): without a help
// file, and with one that the registry of the test's own prefix hands to a stand-in viewer or to
// the placeholder of Windows 10 and 11. Run through scripts/with-xvfb, by `ctest --preset wine`.

#include "PortableZip.h"

using namespace Qt::StringLiterals;

using x11::kManualTitle;

class TestWineHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void helpWithoutHelpFileShowsTheManual();
    void helpFileGoesToTheProgramThatOpensHelpFiles_data();
    void helpFileGoesToTheProgramThatOpensHelpFiles();

private:
    PortableZip zip_;
};

void TestWineHelp::initTestCase()
{
    zip_.setUp({u"winprobe.exe"_s, u"helpviewer.exe"_s, u"helpstub.exe"_s});
}

void TestWineHelp::cleanupTestCase()
{
    zip_.tearDown();
}

void TestWineHelp::helpWithoutHelpFileShowsTheManual()
{
    QVERIFY(!QFileInfo::exists(zip_.folder() + u"/TRV3.HLP"_s));
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "h"});
    const wine::Desktop shown = zip_.prefix().waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; });
    QVERIFY2(shown.titled(kManualTitle).size() == 1, "Help showed no manual");
    QVERIFY2(shown.titled(kManualTitle).first().foreground, "the manual is not in the foreground");
    const QString manual = wine::xWindowsTitled(kManualTitle).value(0);
    QVERIFY(!manual.isEmpty());
    program->keys({"Escape"});
    const wine::Desktop closed = zip_.prefix().waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kManualTitle).isEmpty(); });
    QVERIFY2(closed.titled(kManualTitle).isEmpty(), "Escape left the manual open");
    zip_.quit(*program);
}

void TestWineHelp::helpFileGoesToTheProgramThatOpensHelpFiles_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a help viewer") << u"helpviewer.exe"_s << true;
    QTest::newRow("the placeholder of Windows 10 and 11") << u"helpstub.exe"_s << false;
}

// TRV3.HLP beside trv3.exe, and help files associated in the registry with a program: a viewer
// is handed exactly that file's path, and no manual shows; the placeholder that Windows 10 and
// 11 keep where their help viewer was is never started, and the manual shows instead.
void TestWineHelp::helpFileGoesToTheProgramThatOpensHelpFiles()
{
    QFETCH(QString, viewer);
    QFETCH(bool, opens);
    const QString helpFile = zip_.folder() + u"/TRV3.HLP"_s;
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("?_\x03\x00", 4);  // the start of a WinHelp file: no viewer here reads further
    file.close();
    const auto removeHelpFile = qScopeGuard([&] { QFile::remove(helpFile); });

    const QString type = u"TRV3Test.HelpFile"_s;
    QVERIFY(zip_.prefix().setRegistry(u"HKCR\\.hlp"_s, QString(), type));
    QVERIFY(zip_.prefix().setRegistry(
        u"HKCR\\%1\\shell\\open\\command"_s.arg(type), QString(),
        u"\"%1\" \"%2\""_s.arg(wine::windowsPath(wine::probe(viewer)), u"%1"_s)));
    const QString record = zip_.pathInWork(u"viewer-record.txt"_s);
    QFile::remove(record);

    auto program = zip_.start({u"TRV3_HELP_RECORD="_s + wine::windowsPath(record)});
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "h"});
    if (opens) {
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(record).size() > 0, "the viewer was not started",
                                  10000);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(recorded.readAll());
        // The viewer's command line: its own path, then the file, each in quotes.
        static const QRegularExpression argument(u"\"([^\"]*)\"|(\\S+)"_s);
        QStringList args;
        for (auto it = argument.globalMatch(line); it.hasNext();) {
            const auto match = it.next();
            args << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
        }
        QVERIFY2(args.size() == 2,
                 qPrintable(u"the viewer's command line is not its path and one file: "_s + line));
        QCOMPARE(args.at(1), wine::windowsPath(helpFile));
        // The file opened, so no manual: give one the time to come if it wrongly would.
        QTest::qWait(1500);
        QVERIFY2(zip_.prefix().desktop().titled(kManualTitle).isEmpty(),
                 "the manual showed although the viewer opened the file");
    } else {
        const wine::Desktop shown = zip_.prefix().waitForDesktop(
            [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; });
        QVERIFY2(shown.titled(kManualTitle).size() == 1,
                 "Help showed no manual where only the placeholder opens help files");
        QVERIFY2(!QFileInfo::exists(record),
                 qPrintable(u"the placeholder was started: "_s + record));
    }
    zip_.quit(*program);
}

QTEST_MAIN(TestWineHelp)
#include "tst_wine_help.moc"
