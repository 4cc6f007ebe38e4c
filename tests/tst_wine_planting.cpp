// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// DLLs planted beside the portable trv3.exe, as a zip unpacked into Downloads may find them,
// under Wine on a private Xvfb. Windows looks beside a program first for every DLL that is not
// one of its KnownDLLs; Wine loads its own builtin DLLs first unless told otherwise, so each
// planted name is set native-first, as Windows treats it. The program imports only KnownDLLs
// (read from the executable's import table) and delay-loads the rest after its entry point has
// restricted the search to System32: a stand-in planted under each delay-loaded name
// (tests/windows/planted.cpp) must never run, while the program is used. The stand-ins tell how
// they were reached, which the test first checks on two small programs that do load them.
// Run through scripts/with-xvfb, by `ctest --preset wine`.

#include "WineSession.h"

#include <memory>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

// Windows 10 and 11's KnownDLLs (HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs),
// which the loader takes from System32 whatever lies beside a program; and ntdll, which every
// process has before anything is loaded. Wine keeps no such list of its own.
const QStringList kKnownDlls = {
    u"advapi32"_s, u"clbcatq"_s, u"combase"_s,  u"comdlg32"_s, u"coml2"_s,    u"difxapi"_s,
    u"gdi32"_s,    u"gdiplus"_s, u"imagehlp"_s, u"imm32"_s,    u"kernel32"_s, u"msctf"_s,
    u"msvcrt"_s,   u"normaliz"_s, u"nsi"_s,     u"ole32"_s,    u"oleaut32"_s, u"psapi"_s,
    u"rpcrt4"_s,   u"sechost"_s, u"setupapi"_s, u"shcore"_s,   u"shell32"_s,  u"shlwapi"_s,
    u"user32"_s,   u"wldap32"_s, u"ws2_32"_s,   u"ntdll"_s};

// The DLLs a PE file imports at start, by name in lower case without ".dll": its import table.
QStringList importedDlls(const QString& file)
{
    QProcess objdump;
    objdump.start(u"x86_64-w64-mingw32-objdump"_s, {u"-p"_s, file});
    if (!objdump.waitForFinished(60000) || objdump.exitCode() != 0) return {u"(objdump failed)"_s};
    QStringList dlls;
    static const QRegularExpression dllName(u"^\\s*DLL Name: (\\S+)\\.dll$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : QString::fromLocal8Bit(objdump.readAllStandardOutput()).split(u'\n')) {
        const auto match = dllName.match(line.trimmed().prepend(u' '));
        if (match.hasMatch()) dlls << match.captured(1).toLower();
    }
    return dlls;
}

// The DLL characteristics of a PE file, as objdump names them.
QString dllCharacteristics(const QString& file)
{
    QProcess objdump;
    objdump.start(u"x86_64-w64-mingw32-objdump"_s, {u"-p"_s, file});
    if (!objdump.waitForFinished(60000)) return QString();
    const QString out = QString::fromLocal8Bit(objdump.readAllStandardOutput());
    const qsizetype at = out.indexOf(u"DllCharacteristics"_s);
    return at < 0 ? QString() : out.mid(at, out.indexOf(u"SizeOfStackReserve"_s, at) - at);
}

// The stand-ins' lines: "<name> <how>".
QStringList planted(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

// The DLLs that Wine's loader traced (WINEDEBUG=+pid,+loaddll) as loaded by the process of
// `program`, each with the file it came from and whether it was Wine's own (builtin) or another
// (native). Other processes of the prefix that start meanwhile trace their loads too.
QMap<QString, QString> loadedDlls(const QString& trace, const QString& program)
{
    static const QRegularExpression line(
        u"^([0-9a-f]+):[0-9a-f]+:trace:loaddll:\\w+ Loaded L\"([^\"]+)\" at [0-9A-Fa-f]+: (builtin|native)"_s,
        QRegularExpression::MultilineOption);
    QString pid;
    QMap<QString, QString> loaded;
    for (auto it = line.globalMatch(trace); it.hasNext();) {
        const auto match = it.next();
        const QString path = match.captured(2).replace(u"\\\\"_s, u"\\"_s);
        const QString file = path.section(u'\\', -1).toLower();
        if (pid.isEmpty() && file == program) pid = match.captured(1);
        if (pid.isEmpty() || match.captured(1) != pid) continue;
        loaded.insert(file.chopped(file.endsWith(u".dll"_s) ? 4 : 0), path + u' ' + match.captured(3));
    }
    return loaded;
}

}  // namespace

class TestWinePlanting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void executableImportsOnlyKnownDlls();
    void standInsTellHowTheyWereLoaded_data();
    void standInsTellHowTheyWereLoaded();
    void noPlantedDllRunsWhileTheProgramIsUsed();
    void aPlantedVersionDllIsLoadedOnlyByWinesOwnUser32();

private:
    QString overrides(const QStringList& names) const
    {
        return u"WINEDLLOVERRIDES=mscoree,mshtml=;"_s + names.join(u',') + u"=n,b"_s;
    }
    QString logSetting() const { return u"TRV3_PLANT_LOG="_s + wine::windowsPath(log_); }
    void plant(const QString& folder, const QStringList& names) const
    {
        for (const QString& name : names) {
            QFile::remove(folder + u'/' + name + u".dll"_s);
            QVERIFY(QFile::copy(standIns_ + u'/' + name + u".dll"_s, folder + u'/' + name + u".dll"_s));
        }
    }
    void unplant(const QString& folder, const QStringList& names) const
    {
        for (const QString& name : names)
            QFile::remove(folder + u'/' + name + u".dll"_s);
    }

    std::unique_ptr<wine::Prefix> prefix_;
    QTemporaryDir work_;
    QString unpacked_, standIns_, log_;
    QStringList names_;  // the DLLs trv3.exe delay-loads: a stand-in is built for each
};

void TestWinePlanting::initTestCase()
{
    const QString zip = windows::package(u"portable.zip"_s);
    standIns_ = wine::probe(u"planted"_s);
    if (!wine::requireWine({zip, wine::probe(u"winprobe.exe"_s), standIns_,
                            wine::probe(u"plantimport.exe"_s), wine::probe(u"plantload.exe"_s)}))
        return;
    QVERIFY(work_.isValid());
    for (const QString& dll : QDir(standIns_).entryList({u"*.dll"_s}, QDir::Files))
        names_ << dll.chopped(4);
    QVERIFY2(names_.contains(u"wtsapi32"_s) && names_.contains(u"version"_s),
             qPrintable(u"stand-ins: "_s + names_.join(u", "_s)));

    // Unpacked as a user would, into Downloads.
    const QString target = work_.filePath(u"Downloads"_s);
    QVERIFY(QDir().mkpath(target));
    windows::unzip(zip, target);
    if (QTest::currentTestFailed()) return;
    unpacked_ = target + u'/' + windows::kZipFolder;
    QVERIFY(QFileInfo::exists(unpacked_ + u"/trv3.exe"_s));
    log_ = work_.filePath(u"planted.log"_s);

    prefix_ = std::make_unique<wine::Prefix>();
}

void TestWinePlanting::cleanupTestCase()
{
    prefix_.reset();
}

// What the loader brings in as the program starts is only what Windows takes from System32
// whatever lies beside it, and the executable says it runs on a terminal server as it would on
// a desktop (no compatibility layer for a program that does not know terminal servers).
void TestWinePlanting::executableImportsOnlyKnownDlls()
{
    const QString exe = unpacked_ + u"/trv3.exe"_s;
    const QStringList imports = importedDlls(exe);
    QVERIFY2(!imports.isEmpty(), "trv3.exe imports nothing: its import table could not be read");
    QStringList unknown;
    for (const QString& dll : imports)
        if (!kKnownDlls.contains(dll) && !dll.startsWith(u"api-ms-"_s)) unknown << dll;
    QVERIFY2(unknown.isEmpty(),
             qPrintable(u"trv3.exe imports DLLs that are not KnownDLLs, which Windows would "
                        "look for beside it first: "_s + unknown.join(u", "_s)));
    for (const QString& dll : names_)
        QVERIFY2(!imports.contains(dll), qPrintable(dll + u" is imported, not delay-loaded"_s));
    const QString characteristics = dllCharacteristics(exe);
    for (const char* flag : {"TERMINAL_SERVICE_AWARE", "DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT"})
        QVERIFY2(characteristics.contains(QLatin1String(flag)),
                 qPrintable(u"trv3.exe lacks "_s + QLatin1String(flag) + u": "_s + characteristics));
}

// The stand-in beside two small programs that do take it: one imports it as programs normally
// do, the other loads it by name later. It tells each way.
void TestWinePlanting::standInsTellHowTheyWereLoaded_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("told");
    QTest::newRow("imported") << u"plantimport.exe"_s << u"wtsapi32 import"_s;
    QTest::newRow("loaded later") << u"plantload.exe"_s << u"wtsapi32 loaded"_s;
}

void TestWinePlanting::standInsTellHowTheyWereLoaded()
{
    QFETCH(QString, program);
    QFETCH(QString, told);
    const QString folder = work_.filePath(u"control"_s);
    QVERIFY(QDir().mkpath(folder));
    plant(folder, {u"wtsapi32"_s});
    QFile::remove(folder + u'/' + program);
    QVERIFY(QFile::copy(wine::probe(program), folder + u'/' + program));
    QFile::remove(log_);
    QProcess run;
    prefix_->start(run, {wine::windowsPath(folder + u'/' + program)}, folder,
                   {overrides({u"wtsapi32"_s}), logSetting()});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(planted(log_), QStringList{told});
}

// Every delay-loaded name planted but version.dll (below): the program started, the About
// opened and closed, the manual shown and closed, a pick made, the program ended. No stand-in
// runs; what the program did load of those names came from System32, Wine's own; and it did
// load some, so the delay-loads were made while the stand-ins lay there.
void TestWinePlanting::noPlantedDllRunsWhileTheProgramIsUsed()
{
    QStringList names = names_;
    names.removeAll(u"version"_s);
    plant(unpacked_, names);
    const auto unplantAll = qScopeGuard([&] { unplant(unpacked_, names); });
    QFile::remove(log_);
    QString trace;
    {
        wine::Program program(*prefix_, {wine::windowsPath(unpacked_ + u"/trv3.exe"_s)},
                              work_.path(),
                              {overrides(names), logSetting(), u"WINEDEBUG=+pid,+loaddll"_s});
        if (QTest::currentTestFailed()) return;
        const auto shows = [&](const QString& title, int count) {
            return prefix_->waitForDesktop([&](const wine::Desktop& d) {
                return d.titled(title).size() == count;
            }).titled(title).size() == count;
        };
        program.keys({"alt+h", "v"});
        QVERIFY2(shows(kAboutTitle, 1), "the About did not open");
        program.keys({"space"});  // its OK button has the focus
        QVERIFY2(shows(kAboutTitle, 0), "the About did not close");
        program.focus();
        program.keys({"alt+h", "h"});
        QVERIFY2(shows(kManualTitle, 1), "the manual did not open");
        program.keys({"Escape"});
        QVERIFY2(shows(kManualTitle, 0), "the manual did not close");
        program.focus();
        program.keys({"alt+m", "6", "alt+F4"});
        QCOMPARE(program.waitForExit(), 0);
        trace = QString::fromUtf8(program.process().readAllStandardError());
    }
    QCOMPARE(planted(log_), QStringList());
    const QMap<QString, QString> loaded = loadedDlls(trace, u"trv3.exe"_s);
    QVERIFY2(!loaded.isEmpty(), "Wine traced no load of trv3.exe's process");
    QStringList used;
    for (const QString& name : names) {
        if (!loaded.contains(name)) continue;
        used << name;
        QVERIFY2(loaded.value(name).startsWith(u"C:\\windows\\system32\\"_s, Qt::CaseInsensitive) &&
                     loaded.value(name).endsWith(u" builtin"_s),
                 qPrintable(name + u" came from "_s + loaded.value(name)));
    }
    QVERIFY2(!used.isEmpty(), "the program loaded none of the delay-loaded DLLs while they lay "
                              "planted: the test saw no delay-load");
    qInfo("delay-loaded from System32 while planted: %s", qPrintable(used.join(u", "_s)));
}

// version.dll: Wine's own user32 imports it (Windows' does not), so a planted one is loaded as
// any program with windows starts under Wine. The stand-in says so; the program itself neither
// imports it nor loads it later.
void TestWinePlanting::aPlantedVersionDllIsLoadedOnlyByWinesOwnUser32()
{
    plant(unpacked_, {u"version"_s});
    const auto unplantIt = qScopeGuard([&] { unplant(unpacked_, {u"version"_s}); });
    QFile::remove(log_);
    {
        wine::Program program(*prefix_, {wine::windowsPath(unpacked_ + u"/trv3.exe"_s)},
                              work_.path(), {overrides({u"version"_s}), logSetting()});
        if (QTest::currentTestFailed()) return;
        program.keys({"alt+m", "6", "alt+F4"});
        QCOMPARE(program.waitForExit(), 0);
    }
    const QStringList told = planted(log_);
    qInfo("the planted version.dll said: %s", qPrintable(told.join(u"; "_s)));
    QVERIFY2(told.isEmpty() || told == QStringList{u"version system"_s},
             qPrintable(u"the planted version.dll: "_s + told.join(u"; "_s)));
}

QTEST_MAIN(TestWinePlanting)
#include "tst_wine_planting.moc"
