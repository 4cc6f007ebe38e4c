// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The installer of the Windows build as an administrator uses it, under Wine on a private Xvfb:
// a silent install for every user of the machine (the files, which are the portable zip's, the
// Start-menu shortcut, the entry in Add/Remove Programs in the registry's 64-bit view), the
// program started from the Start menu, an install over the first one, and the silent uninstall,
// which takes away all that it put there and nothing else; an install into a folder of the
// user's, and a later one that goes there again; and an install for the current user alone
// (/CurrentUser), in their own programs folder. Run through scripts/with-xvfb, by
// `ctest --preset wine`.

#include "WineSession.h"

#include <memory>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

using windows::kVersion;
const QString kInstallDir = u"C:\\Program Files\\TRV3"_s;
const QString kShortcut = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\TRV3.lnk"_s;
const QString kUninstallKey =
    u"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV3"_s;
const QString kUserUninstallKey =
    u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TRV3"_s;
const QString kToolsFolder = u"C:\\Tools"_s;
const QString kUserFolder = u"C:\\Users\\Public\\ツール"_s;

// Every file under `dir`, by its path relative to it, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(dir).relativeFilePath(path), file.readAll());
    }
    return files;
}

// What differs between the files there are and those there should be, the package's or those
// there were before: missing, unexpected and changed ones.
enum class Against { Package, Before };
QString fileDifferences(const QMap<QString, QByteArray>& have,
                        const QMap<QString, QByteArray>& want, Against against = Against::Package)
{
    QStringList missing, extra, changed;
    for (auto it = want.begin(); it != want.end(); ++it) {
        if (!have.contains(it.key()))
            missing << it.key();
        else if (have.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = have.begin(); it != have.end(); ++it)
        if (!want.contains(it.key())) extra << it.key();
    // The first few of a list, and how many more.
    const auto some = [](const QStringList& files) {
        constexpr int kShown = 6;
        return files.mid(0, kShown).join(u", "_s) +
               (files.size() > kShown ? u" and %1 more"_s.arg(files.size() - kShown) : QString());
    };
    const bool package = against == Against::Package;
    QStringList problems;
    if (!missing.isEmpty()) problems << (package ? u"missing: "_s : u"removed: "_s) + some(missing);
    if (!extra.isEmpty())
        problems << (package ? u"not installed by this version: "_s : u"added: "_s) + some(extra);
    if (!changed.isEmpty())
        problems << (package ? u"not as in the package: "_s : u"changed: "_s) + some(changed);
    return problems.join(u"; "_s);
}

// The file a Windows shortcut points at: its link information's local base path and common
// path suffix (the Shell Link format's LinkInfo); empty if it has none.
QString shortcutTarget(const QByteArray& link)
{
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= link.size() ? quint16(uchar(link[at]) | uchar(link[at + 1]) << 8) : 0;
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= link.size() ? quint32(u16(at)) | quint32(u16(at + 2)) << 16 : 0;
    };
    const auto text = [&](qsizetype at) {
        if (at <= 0 || at >= link.size()) return QString();
        const qsizetype end = link.indexOf('\0', at);
        return QString::fromLatin1(link.mid(at, end < 0 ? -1 : end - at));
    };
    if (link.size() < 0x4C || u32(0) != 0x4C) return QString();
    const quint32 flags = u32(0x14);
    qsizetype at = 0x4C;
    if (flags & 0x1) at += 2 + u16(at);          // HasLinkTargetIDList
    if (!(flags & 0x2)) return QString();        // HasLinkInfo
    if (!(u32(at + 8) & 0x1)) return QString();  // VolumeIDAndLocalBasePath
    return text(at + u32(at + 16)) + text(at + u32(at + 24));
}

}  // namespace

class TestWineSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void installsSilentlyForEveryUser();
    void startsFromTheStartMenuAndEnds();
    void installsAgainOverTheFirstInstall();
    void installOverTheRunningProgramStopsAndSaysSo();
    void uninstallOfTheRunningProgramStopsBeforeRemovingAnything();
    void uninstallsSilentlyLeavingNothing();
    void uninstallLeavesTheUsersOwnFilesInAFolderOfTheirs();
    void anInstallGoesWhereTheLastOneWent();
    void installsForTheCurrentUserAlone();

private:
    wine::Run setup(const QStringList& options)
    {
        return prefix_->run(QStringList{wine::windowsPath(setup_)} << options, 120000);
    }

    // Runs the uninstaller in `folder`, which copies itself to a temporary folder, starts that
    // copy and returns; then waits for the copy to end (NSIS 3 names it Un.exe, or Un_A.exe and
    // the like; NSIS 2 Au_.exe).
    void uninstall(const QString& folder)
    {
        const wine::Run started = prefix_->run({folder + u"\\uninstall.exe"_s, u"/S"_s}, 60000);
        QVERIFY2(started.finished && started.exitCode == 0,
                 qPrintable(u"the uninstaller ended with %1: %2"_s.arg(started.exitCode)
                                .arg(started.err.right(1000))));
        const auto copyRuns = [&] {
            for (const QString& name : prefix_->processes(QString()))
                if (name.compare(u"Un.exe"_s, Qt::CaseInsensitive) == 0 ||
                    name.startsWith(u"Un_"_s, Qt::CaseInsensitive) ||
                    name.compare(u"Au_.exe"_s, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(!copyRuns(), "the uninstaller's copy did not end", 60000);
    }

    // The files the package installs, and the uninstaller the installer writes beside them.
    QMap<QString, QByteArray> installedFiles(const QString& folder) const
    {
        return filesUnder(prefix_->unixPath(folder));
    }
    QString expectedFilesDiffer(const QString& folder) const
    {
        QMap<QString, QByteArray> have = installedFiles(folder);
        if (!have.contains(u"uninstall.exe"_s)) return u"missing: uninstall.exe"_s;
        have.remove(u"uninstall.exe"_s);
        return fileDifferences(have, package_);
    }

    // The entry in Add/Remove Programs: every value, as the installer writes it for `folder`.
    void checkUninstallEntry(const QString& folder, const QString& key = kUninstallKey)
    {
        const QMap<QString, wine::RegistryValue> values = prefix_->registry(key, 64);
        QVERIFY2(!values.isEmpty(), "no uninstall entry in the registry's 64-bit view");
        const QMap<QString, QString> strings = {
            {u"DisplayName"_s, u"TRV3"_s},
            {u"DisplayVersion"_s, kVersion},
            {u"Publisher"_s, u"TRV3 developers"_s},
            {u"DisplayIcon"_s, folder + u"\\trv3.exe,0"_s},
            {u"InstallLocation"_s, folder},
            {u"UninstallString"_s, u"\"%1\\uninstall.exe\""_s.arg(folder)},
            {u"QuietUninstallString"_s, u"\"%1\\uninstall.exe\" /S"_s.arg(folder)},
        };
        for (auto it = strings.begin(); it != strings.end(); ++it) {
            QVERIFY2(values.contains(it.key()), qPrintable(it.key() + u" is missing"_s));
            QCOMPARE(values.value(it.key()).type + u' ' + it.key(), u"REG_SZ "_s + it.key());
            QCOMPARE(values.value(it.key()).data, it.value());
        }
        // The size in KiB, as the files take it on a disk: their bytes, and at most one block of
        // 4 KiB more for each file and folder.
        QVERIFY2(values.contains(u"EstimatedSize"_s), "EstimatedSize is missing");
        QCOMPARE(values.value(u"EstimatedSize"_s).type, u"REG_DWORD"_s);
        const qint64 estimated = values.value(u"EstimatedSize"_s).data.toLongLong(nullptr, 16);
        qint64 bytes = 0;
        for (const QByteArray& file : package_)
            bytes += file.size();
        const qint64 least = (bytes + 1023) / 1024, most = least + 4 * (package_.size() + folders_);
        QVERIFY2(estimated >= least && estimated <= most,
                 qPrintable(
                     u"EstimatedSize is %1 KiB; the installed files take %2 to %3"_s.arg(estimated)
                         .arg(least)
                         .arg(most)));
        // Only in the 64-bit view, where Windows lists a 64-bit program. (The user's part of the
        // registry, HKCU\Software, is one for both views.)
        if (key.startsWith(u"HKLM"_s))
            QVERIFY2(!prefix_->keyExists(key, 32),
                     "the uninstall entry is in the registry's 32-bit view too");
    }

    std::unique_ptr<wine::Prefix> prefix_;
    QTemporaryDir work_;
    QString setup_;
    QMap<QString, QByteArray> package_;  // the portable zip's folder: what is installed
    int folders_ = 0;                    // and the folders in it
};

void TestWineSetup::initTestCase()
{
    setup_ = windows::package(u"setup.exe"_s);
    const QString zip = windows::package(u"portable.zip"_s);
    if (!wine::requireWine({setup_, zip, wine::probe(u"winprobe.exe"_s)})) return;
    QVERIFY(work_.isValid());

    // What the installer is to put in place: the folder of the portable zip, the same build.
    windows::unzip(zip, work_.path());
    if (QTest::currentTestFailed()) return;
    const QString folder = work_.filePath(windows::kZipFolder);
    package_ = filesUnder(folder);
    QVERIFY(package_.contains(u"trv3.exe"_s));
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (folders_ = 1; dirs.hasNext(); dirs.next())
        ++folders_;

    prefix_ = std::make_unique<wine::Prefix>();
}

void TestWineSetup::cleanupTestCase()
{
    prefix_.reset();
}

// `setup.exe /S`: into Program Files, with a shortcut in the Start menu of every user and the
// entry in Add/Remove Programs.
void TestWineSetup::installsSilentlyForEveryUser()
{
    const wine::Run installed = setup({u"/S"_s});
    QVERIFY2(installed.finished, "the installer did not end");
    QCOMPARE(installed.exitCode, 0);

    const QString differs = expectedFilesDiffer(kInstallDir);
    QVERIFY2(differs.isEmpty(), qPrintable(kInstallDir + u": "_s + differs));

    QFile shortcut(prefix_->unixPath(kShortcut));
    QVERIFY2(shortcut.open(QIODevice::ReadOnly), qPrintable(kShortcut + u" is missing"_s));
    QCOMPARE(shortcutTarget(shortcut.readAll()), kInstallDir + u"\\trv3.exe"_s);
    // For every user, not in the Start menu of the one who installed it.
    QDirIterator users(prefix_->driveC() + u"/users"_s, {u"TRV3.lnk"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    QVERIFY2(!users.hasNext(), qPrintable(u"a shortcut in a user's own folder: "_s + users.next()));

    checkUninstallEntry(kInstallDir);
}

// The program from the Start-menu shortcut, as a user starts it: its window comes; Alt+F4
// ends it, the process too.
void TestWineSetup::startsFromTheStartMenuAndEnds()
{
    QProcess start;
    prefix_->start(start, {u"start"_s, kShortcut});
    QVERIFY(start.waitForFinished(30000));
    QCOMPARE(start.exitCode(), 0);
    QString window;
    QTRY_VERIFY2_WITH_TIMEOUT(!(window = wine::xWindowsTitled(kMainTitle).value(0)).isEmpty(),
                              "the shortcut started no program", 30000);
    const wine::Desktop desktop = prefix_->desktop();
    QCOMPARE(desktop.titled(kMainTitle).size(), 1);
    xdotool({"windowfocus", "--sync", window});
    RunningProgram::settle();
    xdotool({"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(
        prefix_->waitForDesktop([](const wine::Desktop& d) { return d.windows.isEmpty(); }, 20000)
            .windows.isEmpty(),
        "Alt+F4 left the program's window up");
    QTRY_VERIFY2_WITH_TIMEOUT(prefix_->processes().isEmpty(),
                              qPrintable(u"trv3.exe still runs after Alt+F4, process "_s +
                                         prefix_->processes().keys().join(u", "_s)),
                              20000);
}

// Again over the first install, which a user has tampered with: the installer puts this
// version's files back, keeps a file the user put among them (the earlier install's own
// uninstaller took away what that install put there, and only that), and the program it leaves
// starts and ends with exit code 0.
void TestWineSetup::installsAgainOverTheFirstInstall()
{
    const QString folder = prefix_->unixPath(kInstallDir);
    const QString strayName = u"licenses/a-note-of-the-users.txt"_s;
    QFile stray(folder + u'/' + strayName);
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("a file the user keeps here\r\n");
    stray.close();
    QFile program(folder + u"/trv3.exe"_s);
    QVERIFY(program.open(QIODevice::WriteOnly));  // truncated, as an interrupted copy leaves it
    program.close();

    const wine::Run installed = setup({u"/S"_s});
    QVERIFY2(installed.finished, "the installer did not end");
    QCOMPARE(installed.exitCode, 0);
    QMap<QString, QByteArray> package = package_;
    package.insert(strayName, "a file the user keeps here\r\n");
    QMap<QString, QByteArray> have = installedFiles(kInstallDir);
    QVERIFY(have.remove(u"uninstall.exe"_s));
    const QString differs = fileDifferences(have, package);
    QVERIFY2(differs.isEmpty(), qPrintable(kInstallDir + u": "_s + differs));
    QVERIFY(QFile::remove(folder + u'/' + strayName));
    QVERIFY(QFileInfo::exists(prefix_->unixPath(kShortcut)));
    checkUninstallEntry(kInstallDir);

    wine::Program running(*prefix_, {kInstallDir + u"\\trv3.exe"_s}, work_.path());
    if (QTest::currentTestFailed()) return;
    QCOMPARE(prefix_->desktop().titled(kMainTitle).size(), 1);
    running.keys({"alt+F4"});
    QCOMPARE(running.waitForExit(), 0);
}

// Over a running TRV3, whose executable Windows lets nobody replace: the installer stops before
// it changes anything, and says so by its exit code, rather than report success with the old
// program left in place. Once the program has ended, the install goes through.
void TestWineSetup::installOverTheRunningProgramStopsAndSaysSo()
{
    // The installed program made an earlier build of itself: the same program with bytes after
    // its image, which Windows does not read.
    QFile program(prefix_->unixPath(kInstallDir + u"\\trv3.exe"_s));
    QVERIFY(program.open(QIODevice::Append));
    program.write("an earlier build");
    program.close();
    const QMap<QString, QByteArray> before = installedFiles(kInstallDir);
    {
        wine::Program running(*prefix_, {kInstallDir + u"\\trv3.exe"_s}, work_.path());
        if (QTest::currentTestFailed()) return;
        const wine::Run installed = setup({u"/S"_s});
        QVERIFY2(installed.finished, "the installer did not end");
        QVERIFY2(installed.exitCode != 0,
                 qPrintable(u"the installer reported success with TRV3 running; the installed "
                            "files against the package: "_s +
                            expectedFilesDiffer(kInstallDir)));
        QCOMPARE(installed.exitCode, 2);  // NSIS: stopped by the installer itself
        const QString changed =
            fileDifferences(installedFiles(kInstallDir), before, Against::Before);
        QVERIFY2(
            changed.isEmpty(),
            qPrintable(u"the installer changed the installation before it stopped: "_s + changed));
        running.keys({"alt+F4"});
        QCOMPARE(running.waitForExit(), 0);
    }
    const wine::Run installed = setup({u"/S"_s});
    QCOMPARE(installed.exitCode, 0);
    const QString differs = expectedFilesDiffer(kInstallDir);
    QVERIFY2(differs.isEmpty(), qPrintable(kInstallDir + u": "_s + differs));
}

// The uninstaller with TRV3 running: it stops before it removes anything, rather than leave the
// program's executable behind with no entry in Add/Remove Programs to remove it by.
void TestWineSetup::uninstallOfTheRunningProgramStopsBeforeRemovingAnything()
{
    const QMap<QString, QByteArray> before = installedFiles(kInstallDir);
    wine::Program running(*prefix_, {kInstallDir + u"\\trv3.exe"_s}, work_.path());
    if (QTest::currentTestFailed()) return;
    uninstall(kInstallDir);
    if (QTest::currentTestFailed()) return;
    const QString changed = fileDifferences(installedFiles(kInstallDir), before, Against::Before);
    QVERIFY2(changed.isEmpty(),
             qPrintable(u"the uninstaller went on with TRV3 running: "_s + changed));
    QVERIFY2(QFileInfo::exists(prefix_->unixPath(kShortcut)),
             "the uninstaller removed the shortcut with TRV3 running");
    QVERIFY2(prefix_->keyExists(kUninstallKey, 64),
             "the uninstaller removed the entry in Add/Remove Programs with TRV3 running");
    running.keys({"alt+F4"});
    QCOMPARE(running.waitForExit(), 0);
}

// `uninstall.exe /S`: no folder, no shortcut, no registry entry left.
void TestWineSetup::uninstallsSilentlyLeavingNothing()
{
    const QString folder = prefix_->unixPath(kInstallDir);
    const QString shortcut = prefix_->unixPath(kShortcut);
    const auto left = [&] {
        QStringList found;
        if (QFileInfo::exists(folder))
            found << kInstallDir + u" ("_s + installedFiles(kInstallDir).keys().join(u", "_s) +
                         u')';
        if (QFileInfo::exists(shortcut)) found << kShortcut;
        if (prefix_->keyExists(kUninstallKey, 64)) found << kUninstallKey;
        return found;
    };
    const QString whole = expectedFilesDiffer(kInstallDir);
    QVERIFY2(
        whole.isEmpty(),
        qPrintable(u"the install to remove is not whole (an earlier step failed): "_s + whole));
    uninstall(kInstallDir);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(left().isEmpty(), qPrintable(u"the uninstaller left "_s + left().join(u", "_s)));
    QVERIFY(!prefix_->keyExists(kUninstallKey, 32));
}

// Installed (`/D=`) into a folder of the user's that holds a file of theirs: the uninstaller
// takes away what it installed, and leaves the user's file and so the folder.
void TestWineSetup::uninstallLeavesTheUsersOwnFilesInAFolderOfTheirs()
{
    const QString folder = prefix_->unixPath(kUserFolder);
    QVERIFY(QDir().mkpath(folder));
    QFile notes(folder + u"/メモ.txt"_s);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("the user's own notes\r\n");
    notes.close();
    // Another program's licence where TRV3 puts its own: neither install nor uninstall touch it.
    const QString otherLicence = u"licenses/other-app/LICENSE"_s;
    QVERIFY(QDir().mkpath(folder + u"/licenses/other-app"_s));
    QFile other(folder + u'/' + otherLicence);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("another program's licence\r\n");
    other.close();
    const QStringList usersOwn{otherLicence, u"メモ.txt"_s};

    const wine::Run installed = setup({u"/S"_s, u"/D="_s + kUserFolder});
    QVERIFY2(installed.finished, "the installer did not end");
    QCOMPARE(installed.exitCode, 0);
    QMap<QString, QByteArray> have = installedFiles(kUserFolder);
    QVERIFY2(have.value(otherLicence) == "another program's licence\r\n",
             "the installer changed another program's licence in the folder");
    have.remove(u"メモ.txt"_s);
    have.remove(otherLicence);
    QVERIFY2(have.contains(u"trv3.exe"_s),
             qPrintable(u"nothing installed in "_s + kUserFolder + u": "_s +
                        installedFiles(kUserFolder).keys().join(u", "_s)));
    checkUninstallEntry(kUserFolder);

    const auto onlyNotesLeft = [&] {
        return installedFiles(kUserFolder).keys() == usersOwn &&
               QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
                   (QStringList{u"licenses"_s, u"メモ.txt"_s}) &&
               QDir(folder + u"/licenses"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
                   QStringList{u"other-app"_s};
    };
    uninstall(kUserFolder);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(onlyNotesLeft(),
             qPrintable(u"the uninstaller left in %1: %2"_s.arg(
                 kUserFolder, installedFiles(kUserFolder).keys().join(u", "_s))));
    QCOMPARE(notes.open(QIODevice::ReadOnly) ? notes.readAll() : QByteArray(),
             QByteArray("the user's own notes\r\n"));
    QCOMPARE(other.open(QIODevice::ReadOnly) ? other.readAll() : QByteArray(),
             QByteArray("another program's licence\r\n"));
    QVERIFY(!QFileInfo::exists(prefix_->unixPath(kShortcut)));
    QVERIFY(!prefix_->keyExists(kUninstallKey, 64));
}

// Installed into a folder of the user's choosing, and later again without naming one (an
// upgrade): the second install goes where the first went, not to Program Files, and the one
// entry and shortcut point there.
void TestWineSetup::anInstallGoesWhereTheLastOneWent()
{
    const wine::Run first = setup({u"/S"_s, u"/D="_s + kToolsFolder});
    QCOMPARE(first.exitCode, 0);
    const wine::Run second = setup({u"/S"_s});
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(!QFileInfo::exists(prefix_->unixPath(kInstallDir)),
             "the second install went to Program Files, not where the first went");
    const QString differs = expectedFilesDiffer(kToolsFolder);
    QVERIFY2(differs.isEmpty(), qPrintable(kToolsFolder + u": "_s + differs));
    checkUninstallEntry(kToolsFolder);
    QFile shortcut(prefix_->unixPath(kShortcut));
    QVERIFY(shortcut.open(QIODevice::ReadOnly));
    QCOMPARE(shortcutTarget(shortcut.readAll()), kToolsFolder + u"\\trv3.exe"_s);

    uninstall(kToolsFolder);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!QFileInfo::exists(prefix_->unixPath(kToolsFolder)));
    QVERIFY(!QFileInfo::exists(prefix_->unixPath(kShortcut)));
    QVERIFY(!prefix_->keyExists(kUninstallKey, 64));
}

// `setup.exe /S /CurrentUser`: for the one user, as one without administrator rights installs:
// into their own programs folder, with the shortcut in their own Start menu and the entry in
// their own part of the registry (HKCU), nothing for the machine; the program starts from there;
// `uninstall.exe /S` takes it all away again.
void TestWineSetup::installsForTheCurrentUserAlone()
{
    const wine::Run installed = setup({u"/S"_s, u"/CurrentUser"_s});
    QVERIFY2(installed.finished, "the installer did not end");
    QCOMPARE(installed.exitCode, 0);
    const QString folder = prefix_->registry(kUserUninstallKey, 64).value(u"InstallLocation"_s).data;
    QVERIFY2(folder.endsWith(u"\\AppData\\Local\\Programs\\TRV3"_s, Qt::CaseInsensitive) &&
                 folder.startsWith(u"C:\\users\\"_s, Qt::CaseInsensitive),
             qPrintable(u"installed for the user in "_s + folder));
    const QString differs = expectedFilesDiffer(folder);
    QVERIFY2(differs.isEmpty(), qPrintable(folder + u": "_s + differs));
    checkUninstallEntry(folder, kUserUninstallKey);
    QVERIFY2(!prefix_->keyExists(kUninstallKey, 64), "a per-user install wrote the machine's entry");
    QVERIFY2(!QFileInfo::exists(prefix_->unixPath(kInstallDir)), "a per-user install went to Program Files");
    QVERIFY2(!QFileInfo::exists(prefix_->unixPath(kShortcut)), "a per-user install made a shortcut for every user");
    const QString profile = folder.section(u'\\', 0, 2);
    const QString shortcut =
        profile + u"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\TRV3.lnk"_s;
    QFile link(prefix_->unixPath(shortcut));
    QVERIFY2(link.open(QIODevice::ReadOnly), qPrintable(shortcut + u" is missing"_s));
    QCOMPARE(shortcutTarget(link.readAll()).toLower(), (folder + u"\\trv3.exe"_s).toLower());
    {
        wine::Program running(*prefix_, {folder + u"\\trv3.exe"_s}, work_.path());
        if (QTest::currentTestFailed()) return;
        running.keys({"alt+F4"});
        QCOMPARE(running.waitForExit(), 0);
    }

    uninstall(folder);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(!QFileInfo::exists(prefix_->unixPath(folder)),
             qPrintable(u"the uninstaller left "_s + installedFiles(folder).keys().join(u", "_s)));
    QVERIFY(!QFileInfo::exists(prefix_->unixPath(shortcut)));
    QVERIFY(!prefix_->keyExists(kUserUninstallKey, 64));
}

QTEST_MAIN(TestWineSetup)
#include "tst_wine_setup.moc"
