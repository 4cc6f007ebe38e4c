// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The help file on the free desktops, with the real opener against a desktop of the test's own:
// which application the desktop's associations name for it, how that application's Exec line
// becomes arguments, the exact path reaching it whatever characters the path holds, and Help
// showing the manual where nothing on the desktop can open the file, the desktop's generic opener
// (a stand-in xdg-open here) never asked.

#include "PrivateDesktop.h"
#include "TestMain.h"
#include "help/DesktopHelpViewer.h"
#include "help/HelpViewer.h"
#include "help/ManualWindow.h"
#include "help/SystemHelpOpener.h"
#include "help/xdg/DefaultApplication.h"
#include "help/xdg/DesktopEntry.h"

#include <QLabel>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;
using Files = QMap<QString, QByteArray>;

namespace {

// An application entry with the lines given.
QByteArray app(const QByteArray& lines)
{
    // The header comes first so the lines a caller appends land in the same [Desktop Entry] group;
    // Name=Viewer is what %c later expands to, giving "--title=Viewer" in the "icon, name and
    // location" row.
    return "[Desktop Entry]\nType=Application\nName=Viewer\n" + lines;
}
// The stand-in viewer, taking a file.
const QByteArray kViewer = "Exec=@VIEWER@ %f\n";
// Declares application/winhlp, the type init confirms TRV3.HLP resolves to; entries built without
// this line can be chosen only through a mimeapps.list default or added association.
const QByteArray kListsHelp = "MimeType=application/winhlp;\n";

// The variables the tests change, to be given back as they were.
const char* const kChanged[] = {"HOME",          "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                "XDG_DATA_HOME", "XDG_DATA_DIRS",   "XDG_CURRENT_DESKTOP",
                                "PATH"};

}  // namespace

// Each row gets a fresh PrivateDesktop from init and the environment and working directory back in
// cleanup, so files and variables written by one row are never seen by the next.
class TestHelpHandler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theDesktopsAssociationsNameTheHandler_data();
    void theDesktopsAssociationsNameTheHandler();
    void execLineBecomesTheArguments_data();
    void execLineBecomesTheArguments();
    void handlerIsGivenExactlyThePath_data();
    void handlerIsGivenExactlyThePath();
    void helpOpensTheFileOrShowsTheManual_data();
    void helpOpensTheFileOrShowsTheManual();

private:
    // The xdg-open script appends its arguments to xdg-open.log, so the log existing at all means
    // it ran at least once since this row's desktop was made.
    bool genericOpenerAsked() const
    {
        return QFile::exists(desktop_->filePath(QStringLiteral("xdg-open.log")));
    }

    // Taken once in initTestCase, before any init changes PATH or the XDG variables; cleanup
    // restores each listed variable from it.
    QProcessEnvironment saved_;
    // Needed because handlerIsGivenExactlyThePath moves into the private desktop's work directory.
    QString savedDirectory_;
    std::unique_ptr<PrivateDesktop> desktop_;
    // An empty TRV3.HLP inside the private desktop, recreated by every init.
    QString helpFile_;
};

// Runs once before the first row, so both snapshots hold the process's state as it started rather
// than a row's changes.
void TestHelpHandler::initTestCase()
{
    saved_ = QProcessEnvironment::systemEnvironment();
    savedDirectory_ = QDir::currentPath();
}

void TestHelpHandler::init()
{
    // A fresh private desktop per row; earlier rows' entries and mimeapps lists cannot affect this
    // one.
    desktop_ = std::make_unique<PrivateDesktop>();
    // If building the desktop already failed the row, applying it and writing files into it would
    // only add confusing failures.
    if (QTest::currentTestFailed()) return;
    desktop_->apply();
    // Unset so desktop-specific lists such as mine-mimeapps.list are read only in rows that set
    // XDG_CURRENT_DESKTOP themselves; an empty desktops column means leave it unset.
    qunsetenv("XDG_CURRENT_DESKTOP");
    // The private bin directory goes first in PATH, so programs named without a path, xdg-open
    // among them, are looked up there before the saved PATH.
    qputenv("PATH", (desktop_->filePath(QStringLiteral("bin")) + u':' +
                     saved_.value(QStringLiteral("PATH")))
                        .toLocal8Bit());
    // The desktop's generic opener, which must never be asked: it would pass a help file that
    // nothing opens on to a web browser, or let it come to nothing, and answer that it opened it.
    desktop_->write(QStringLiteral("bin/xdg-open"),
                    QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n")
                        .arg(desktop_->filePath(QStringLiteral("xdg-open.log")))
                        .toUtf8());
    // A file found through PATH is run only if executable; without ExeOwner a call to xdg-open
    // would never reach this script and would leave no log to catch.
    QFile(desktop_->filePath(QStringLiteral("bin/xdg-open")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The file stays empty, so the type check below rests on its name alone.
    helpFile_ = desktop_->filePath(QStringLiteral("TRV3.HLP"));
    QFile file(helpFile_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The private desktop sees the system's file types: TRV3.HLP is a WinHelp file there too.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(helpFile_).name(), u"application/winhlp");
}

// Runs after every row, failed or not.
void TestHelpHandler::cleanup()
{
    // The current directory goes back before the desktop is reset, since a row may have left it
    // inside that desktop.
    QDir::setCurrent(savedDirectory_);
    // Each variable is set back to its starting value, or removed if it had none, so for instance
    // an XDG_CURRENT_DESKTOP set by one row does not reach the next.
    for (const char* name : kChanged) {
        if (saved_.contains(QLatin1String(name)))
            qputenv(name, saved_.value(QLatin1String(name)).toLocal8Bit());
        else
            qunsetenv(name);
    }
    // Resetting last, after the process no longer points into the desktop.
    desktop_.reset();
}

void TestHelpHandler::theDesktopsAssociationsNameTheHandler_data()
{
    // Paths relative to the private desktop, mapped to the bytes written there.
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("desktops");  // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("handler");   // its desktop file ID; empty: nothing opens the file

    // Folder prefixes inside the private desktop, used by the rows as system applications, the
    // user's applications, the user's config and the system config.
    const QString sys = QStringLiteral("sysdata/applications/");
    const QString user = QStringLiteral("data/applications/");
    const QString config = QStringLiteral("config/");
    const QString sysconfig = QStringLiteral("sysconfig/");
    // Names b.desktop as the default, so any row expecting b.desktop over a.desktop shows a
    // default being honoured.
    const QByteArray defaultB = "[Default Applications]\napplication/winhlp=b.desktop;\n";
    // Two identical entries that differ only in file ID, so the winner depends only on order or on
    // a mimeapps list.
    const Files ab = {{sys + "a.desktop", app(kViewer + kListsHelp)},
                      {sys + "b.desktop", app(kViewer + kListsHelp)}};
    // Takes files by value so ab is left untouched; keys in more replace the same keys in files.
    const auto with = [](Files files, const Files& more) {
        files.insert(more);
        return files;
    };

    // An empty map: forFile yields an entry that does not exist, and the real opener must answer
    // false.
    QTest::newRow("nothing registered") << Files{} << QString() << QString();
    QTest::newRow("an application lists the type")
        << Files{{sys + "viewer.desktop", app(kViewer + kListsHelp)}} << QString()
        << "viewer.desktop";
    QTest::newRow("an application lists the type by an alias")
        << Files{{sys + "viewer.desktop",
                  app(kViewer + "MimeType=zz-application/zz-winassoc-hlp;\n")}}
        << QString() << "viewer.desktop";
    QTest::newRow("the user's own application")
        << Files{{user + "viewer.desktop", app(kViewer + kListsHelp)}} << QString()
        << "viewer.desktop";
    // With no list naming either, the expected result is a.desktop, the first of the two.
    QTest::newRow("the first of two, where no default is set") << ab << QString() << "a.desktop";
    QTest::newRow("the user's default among two")
        << with(ab, {{config + "mimeapps.list", defaultB}}) << QString() << "b.desktop";
    // gone.desktop has no entry, so the next ID in the same value, b.desktop, is taken.
    QTest::newRow("a default not installed gives way to the next in its list")
        << with(ab, {{config + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=gone.desktop;b.desktop;\n"}})
        << QString() << "b.desktop";
    // The user's list names only a missing entry, so the search moves on to the system list, which
    // names b.desktop.
    QTest::newRow("a default not installed gives way to the next list")
        << with(ab, {{config + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=gone.desktop;\n"},
                     {sysconfig + "mimeapps.list", defaultB}})
        << QString() << "b.desktop";
    QTest::newRow("the user's default before the system's")
        << with(ab, {{config + "mimeapps.list", defaultB},
                     {sysconfig + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=a.desktop;\n"}})
        << QString() << "b.desktop";
    // XDG_CURRENT_DESKTOP is a colon-separated list; "Mine" selects mine-mimeapps.list, whose
    // default outranks the general mimeapps.list naming a.desktop.
    QTest::newRow("the desktop's own default before the general one")
        << with(ab, {{config + "mine-mimeapps.list", defaultB},
                     {config + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=a.desktop;\n"}})
        << "Other:Mine"
        << "b.desktop";
    // With only "Other" set, mine-mimeapps.list is skipped and the order rule picks a.desktop.
    QTest::newRow("another desktop's default is not read")
        << with(ab, {{config + "mine-mimeapps.list", defaultB}}) << "Other"
        << "a.desktop";
    QTest::newRow("a default in the older place among the applications")
        << with(ab, {{user + "mimeapps.list", defaultB}}) << QString() << "b.desktop";
    // A default named explicitly wins even though c.desktop does not list the type itself.
    QTest::newRow("a default set by hand that does not list the type")
        << with(ab, {{sys + "c.desktop", app(kViewer)},
                     {config + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=c.desktop;\n"}})
        << QString() << "c.desktop";
    // The only entry listing the type is removed for it, leaving no handler.
    QTest::newRow("a removed association")
        << Files{{sys + "a.desktop", app(kViewer + kListsHelp)},
                 {config + "mimeapps.list",
                  "[Removed Associations]\napplication/winhlp=a.desktop;\n"}}
        << QString() << QString();
    QTest::newRow("an added association")
        << Files{{sys + "a.desktop", app(kViewer)},
                 {config + "mimeapps.list",
                  "[Added Associations]\napplication/winhlp=a.desktop;\n"}}
        << QString() << "a.desktop";
    // The user's removal, read first, blocks the system config's later addition of the same entry.
    QTest::newRow("an addition read after a removal counts for nothing")
        << Files{{sys + "a.desktop", app(kViewer)},
                 {config + "mimeapps.list",
                  "[Removed Associations]\napplication/winhlp=a.desktop;\n"},
                 {sysconfig + "mimeapps.list",
                  "[Added Associations]\napplication/winhlp=a.desktop;\n"}}
        << QString() << QString();
    // Added Associations are not taken from a desktop-specific list, even with
    // XDG_CURRENT_DESKTOP=Mine.
    QTest::newRow("a desktop's own file adds nothing")
        << Files{{sys + "a.desktop", app(kViewer)},
                 {config + "mine-mimeapps.list",
                  "[Added Associations]\napplication/winhlp=a.desktop;\n"}}
        << "Mine" << QString();
    // A user entry with the same file ID and Hidden=true masks the system one entirely.
    QTest::newRow("hidden by the user")
        << Files{{sys + "viewer.desktop", app(kViewer + kListsHelp)},
                 {user + "viewer.desktop", "[Desktop Entry]\nHidden=true\n"}}
        << QString() << QString();
    // The hidden b.desktop cannot serve as the default, so a.desktop, which lists the type, is
    // chosen.
    QTest::newRow("a hidden default gives way to an associated application")
        << with(ab, {{user + "b.desktop", "[Desktop Entry]\nHidden=true\n"},
                     {config + "mimeapps.list", defaultB}})
        << QString() << "a.desktop";
    // An entry in a subfolder gets an ID with the folder joined by '-': vendor/viewer.desktop
    // becomes vendor-viewer.desktop.
    QTest::newRow("in a vendor's folder")
        << with(ab, {{sys + "vendor/viewer.desktop", app(kViewer + kListsHelp)},
                     {config + "mimeapps.list",
                      "[Default Applications]\napplication/winhlp=vendor-viewer.desktop;\n"}})
        << QString() << "vendor-viewer.desktop";
    // Each row from here to the end gives one reason an entry that lists the type is still passed
    // over: missing program, failed TryExec, no file code, broken quoting, terminal, browser,
    // wrong type.
    QTest::newRow("its program is not installed")
        << Files{{sys + "viewer.desktop", app("Exec=trv3-no-such-program %f\n" + kListsHelp)}}
        << QString() << QString();
    QTest::newRow("its TryExec program is not installed")
        << Files{{sys + "viewer.desktop",
                  app("TryExec=trv3-no-such-program\n" + kViewer + kListsHelp)}}
        << QString() << QString();
    QTest::newRow("its Exec line takes no file")
        << Files{{sys + "viewer.desktop", app("Exec=@VIEWER@ --about\n" + kListsHelp)}} << QString()
        << QString();
    QTest::newRow("its Exec line never closes a quote")
        << Files{{sys + "viewer.desktop", app("Exec=@VIEWER@ \"%f\n" + kListsHelp)}} << QString()
        << QString();
    QTest::newRow("it needs a terminal")
        << Files{{sys + "viewer.desktop", app("Terminal=true\n" + kViewer + kListsHelp)}}
        << QString() << QString();
    QTest::newRow("a web browser")
        << Files{{sys + "browser.desktop",
                  app("Categories=Network;WebBrowser;\n" + kViewer + kListsHelp)}}
        << QString() << QString();
    // The browser default is skipped and the viewer, which also lists the type, is taken.
    QTest::newRow("a web browser as the default, a viewer listed")
        << Files{{sys + "browser.desktop",
                  app("Categories=Network;WebBrowser;\n" + kViewer + kListsHelp)},
                 {sys + "viewer.desktop", app(kViewer + kListsHelp)},
                 {config + "mimeapps.list",
                  "[Default Applications]\napplication/winhlp=browser.desktop;\n"}}
        << QString() << "viewer.desktop";
    QTest::newRow("not an application")
        << Files{{sys + "viewer.desktop",
                  "[Desktop Entry]\nType=Link\nName=Viewer\nURL=file:///\n" + kViewer + kListsHelp}}
        << QString() << QString();
    // Claiming octet-stream does not count as handling application/winhlp.
    QTest::newRow("a handler of any bytes at all")
        << Files{{sys + "hex.desktop", app(kViewer + "MimeType=application/octet-stream;\n")}}
        << QString() << QString();
    QTest::newRow("a handler of another type only")
        << Files{{sys + "text.desktop", app(kViewer + "MimeType=text/plain;\n")}} << QString()
        << QString();
}

// Checks both what forFile names and that the real opener agrees, by launching that same handler.
void TestHelpHandler::theDesktopsAssociationsNameTheHandler()
{
    QFETCH(Files, files);
    QFETCH(QString, desktops);
    QFETCH(QString, handler);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        desktop_->write(it.key(), it.value());
    if (!desktops.isEmpty()) qputenv("XDG_CURRENT_DESKTOP", desktops.toUtf8());

    // found.id() is compared only when an entry exists; otherwise the row's empty handler is
    // expected.
    const DesktopEntry found = DefaultApplication::forFile(helpFile_);
    QCOMPARE(found.exists() ? found.id() : QString(), handler);

    // The real opener opens the file exactly where a handler was found, and with that handler.
    QCOMPARE(SystemHelpOpener().open(helpFile_, HelpViewer::kHelpContents, 0), !handler.isEmpty());
    // Retried because the handler runs as its own process and records the path some time after
    // open returns.
    if (!handler.isEmpty()) QTRY_COMPARE(desktop_->handled(), QStringList{helpFile_});
    // Checked in every row, including those where the opener returned false.
    QVERIFY2(!genericOpenerAsked(), "the file went to the desktop's generic opener");
}

// Each row is one Exec value; the tokens in the arguments column are replaced with real paths and
// URLs before comparing.
void TestHelpHandler::execLineBecomesTheArguments_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QByteArray>("more");        // other lines of the entry
    QTest::addColumn<QString>("program");        // "viewer", "env", or empty: the line is refused
    QTest::addColumn<QStringList>("arguments");  // @FILE@ @URL@ @DESKTOP@ @VIEWER@ stand in
    QTest::addColumn<QString>("directory");

    // Defaults: no extra lines, program "viewer", no working directory.
    const auto ok = [](const char* name, const QByteArray& exec, const QStringList& arguments,
                       const QByteArray& more = {}, const QString& program = u"viewer"_s,
                       const QString& directory = {}) {
        QTest::newRow(name) << exec << more << program << arguments << directory;
    };
    // A refused row expects no program, no arguments and opensFiles() false.
    const auto refused = [](const char* name, const QByteArray& exec) {
        QTest::newRow(name) << exec << QByteArray() << QString() << QStringList() << QString();
    };
    ok("a file", "@VIEWER@ %f", {"@FILE@"});
    ok("a URL", "@VIEWER@ %u", {"@URL@"});
    ok("files", "@VIEWER@ %F", {"@FILE@"});
    ok("URLs", "@VIEWER@ %U", {"@URL@"});
    ok("the file inside an argument", "@VIEWER@ --open=%f", {"--open=@FILE@"});
    // The empty quoted string survives as an empty argument.
    ok("quoted arguments", "@VIEWER@ \"two words\" \"\" %f", {"two words", "", "@FILE@"});
    // Two unescapings apply: the file's string escape turns a\\\\b into a\\b, then the quoting
    // rule turns that into a\b; likewise \\$HOME ends as $HOME.
    ok("escapes inside quotes", R"(@VIEWER@ "a\\\\b" "\\$HOME" "say \\"hi\\"" "\\`x\\`" %f)",
       {R"(a\b)", "$HOME", R"(say "hi")", "`x`", "@FILE@"});
    // \s is unescaped to a space before words are split, so one\stwo gives "one" and "two".
    ok("a string's escape for a space parts words", R"(@VIEWER@ one\stwo %f)",
       {"one", "two", "@FILE@"});
    ok("codes inside quotes are text", "@VIEWER@ \"%c\" %f", {"%c", "@FILE@"});
    // %% yields one literal %, so 50%% becomes 50%.
    ok("a percent sign", "@VIEWER@ --ratio=50%% %f", {"--ratio=50%", "@FILE@"});
    // %i expands to two arguments, --icon and the Icon value; %c gives the Name, %k the entry's
    // own path.
    ok("icon, name and location", "@VIEWER@ %i --title=%c %k %f",
       {"--icon", "viewer-icon", "--title=Viewer", "@DESKTOP@", "@FILE@"}, "Icon=viewer-icon\n");
    // Without an Icon line, %i drops out and leaves no empty argument.
    ok("no icon", "@VIEWER@ %i %f", {"@FILE@"});
    ok("deprecated codes", "@VIEWER@ %d %D %n %N %v %m %f", {"@FILE@"});
    ok("the program found in PATH", "trv3-test-viewer %f", {"@FILE@"});
    ok("env and a shell's quotes, as an emulator writes them",
       "env PREFIX=\"/opt/w x/.prefix\" @VIEWER@ start 'a b' c\\\\ d %f",
       {"PREFIX=/opt/w x/.prefix", "@VIEWER@", "start", "a b", "c d", "@FILE@"}, {}, u"env"_s);
    // Path= becomes the working directory with its space kept.
    ok("a working directory", "@VIEWER@ %f", {"@FILE@"}, "Path=/opt/Some Dir\n", u"viewer"_s,
       u"/opt/Some Dir"_s);
    refused("two file codes", "@VIEWER@ %f %u");
    refused("no file code", "@VIEWER@ --about");
    refused("a code the rules do not have", "@VIEWER@ %z %f");
    // %F and %U must stand as whole arguments.
    refused("%F inside a word", "@VIEWER@ --open=%F");
    refused("%i inside a word", "@VIEWER@ --icon=%i %f");
    refused("a lone % at the end", "@VIEWER@ %f 50%");
    refused("a quote never closed", "@VIEWER@ \"%f");
    // The first word must name a program, not a field code.
    refused("a code as the program", "%f");
    refused("no such program", "trv3-no-such-program %f");
    // A program path with a slash but not absolute is refused even though PATH lookup would find
    // the bare name.
    refused("a relative program path", "bin/trv3-test-viewer %f");
    refused("no Exec line", "");
}

void TestHelpHandler::execLineBecomesTheArguments()
{
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, more);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, directory);
    // The entry's file path; %k must expand to exactly this.
    const QString entryPath =
        desktop_->filePath(QStringLiteral("data/applications/viewer.desktop"));
    desktop_->write(QStringLiteral("data/applications/viewer.desktop"),
                    app("Exec=" + exec + "\n" + more + kListsHelp));
    // The ID is given apart from the path, as the associations search would supply it.
    const DesktopEntry entry = DesktopEntry::load(entryPath, QStringLiteral("viewer.desktop"));
    QVERIFY(entry.exists());

    // A path that holds field codes of its own, which must reach the program as they are.
    const QString file = QStringLiteral("/opt/My Tools/50% #1/%f %u ヘルプ.HLP");
    // The path holds %f, %u, % and # itself, so any second pass over the expanded text would show
    // as a mangled argument.
    const std::optional<DesktopEntry::Command> command = entry.commandFor(file);
    // opensFiles must agree with commandFor: true exactly for the rows expecting a program.
    QCOMPARE(entry.opensFiles(), !program.isEmpty());
    if (program.isEmpty()) {
        // On failure the message shows the arguments that should not have been produced.
        QVERIFY2(!command, qPrintable(command ? command->arguments.join(u'|') : QString()));
        return;
    }
    QVERIFY(command);
    // env is expected at the path PATH lookup finds; every other row expects the viewer's path,
    // including the row naming it only as trv3-test-viewer.
    QCOMPARE(command->program,
             program == u"env" ? QStandardPaths::findExecutable(program) : desktop_->viewerPath());
    for (QString& argument : arguments) {
        argument.replace(u"@FILE@"_s, file);
        // The URL is the encoded form, so spaces, % and # appear percent-encoded in the expected
        // argument.
        argument.replace(u"@URL@"_s, QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded()));
        argument.replace(u"@DESKTOP@"_s, entryPath);
        argument.replace(u"@VIEWER@"_s, desktop_->viewerPath());
    }
    QCOMPARE(command->arguments, arguments);
    QCOMPARE(command->workingDirectory, directory);
}

void TestHelpHandler::handlerIsGivenExactlyThePath_data()
{
    // Each name is a directory under work holding TRV3.HLP; each trap is a file a shell would
    // create from that name.
    QTest::addColumn<QString>("directory");  // below the working directory; may hold a '/'
    QTest::addColumn<QString>("trap");       // the file a shell handed the path would make
    QTest::addColumn<QByteArray>("code");
    // Fourteen paths, each tried with %f and with %u, making 28 rows.
    const struct {
        const char* name;
        const char16_t* directory;
        const char* trap;
    } paths[] = {
        {"spaces", u"My Tools", ""},
        {"quotes", u"it's \"here\"", ""},
        {"semicolon", u"a;touch sprung-semicolon;", "sprung-semicolon"},
        {"command substitution", u"$(touch sprung-dollar)", "sprung-dollar"},
        {"backquotes", u"`touch sprung-backtick`", "sprung-backtick"},
        {"a trap a file URL keeps", u"$(touch$IFS./sprung-encoded)", "sprung-encoded"},
        {"a pipe", u"a | touch sprung-pipe | b", "sprung-pipe"},
        {"an ampersand", u"a & touch sprung-ampersand;", "sprung-ampersand"},
        {"URL characters", u"50% #1?a=b&c", ""},
        {"field codes", u"%f %u %% %k", ""},
        {"backslashes", u"a\\b\\n\\\\", ""},
        {"a line break", u"two\nlines", ""},
        {"Japanese", u"ヘルプ 枠連", ""},
        {"a leading dash", u"--help", ""},
    };
    // %s in addRow takes the path's label and then the field code, e.g. "a pipe, %u".
    for (const auto& path : paths)
        for (const char* code : {"%f", "%u"})
            QTest::addRow("%s, %s", path.name, code)
                << QString::fromUtf16(path.directory) << QString::fromLatin1(path.trap)
                << QByteArray(code);
}

void TestHelpHandler::handlerIsGivenExactlyThePath()
{
    QFETCH(QString, directory);
    QFETCH(QString, trap);
    QFETCH(QByteArray, code);
    // Traps land in the working directory, which the handler is started in too.
    const QString work = desktop_->filePath(QStringLiteral("work"));
    const QString file = work + u'/' + directory + QStringLiteral("/TRV3.HLP");
    // mkpath because a directory name may contain '/', as in the command substitution rows.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile hlp(file);
    QVERIFY(hlp.open(QIODevice::WriteOnly));
    hlp.close();
    // Both the shell run and the handler start here, so any sprung trap appears in work.
    QVERIFY(QDir::setCurrent(work));

    // The trap is live: a shell handed the path springs it.
    if (!trap.isEmpty()) {
        QProcess shell;
        // The path is given to sh unquoted, which is exactly what lets its characters act.
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), u"true "_s + file});
        QVERIFY(shell.waitForFinished(10000));
        // Removing the trap both proves the shell made it and clears it, so the final check sees
        // only a file made by the opener.
        QVERIFY2(QFile::remove(trap), "the trap did not spring in a shell");
    }

    // The viewer becomes the default handler, with its Exec line taking the file by this row's
    // code.
    desktop_->makeViewerTheDefault("application/winhlp", code);
    QVERIFY(SystemHelpOpener().open(file, HelpViewer::kHelpContents, 0));
    // The viewer starts as a separate process, so this waits for it.
    QTRY_VERIFY(desktop_->viewerStarted());
    const QStringList handled = desktop_->handled();
    // Exactly one argument: a path with spaces or a line break must not be split.
    QCOMPARE(handled.size(), 1);
    if (code == "%f") {
        QCOMPARE(handled[0], file);
    } else {
        // StrictMode rejects a malformed URL instead of repairing it, so only a properly encoded
        // file URL passes.
        const QUrl url(handled[0], QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.isLocalFile(), qPrintable(handled[0]));
        QCOMPARE(url.toLocalFile(), file);
    }
    // A trap that reappeared would mean the path had reached a shell on the way.
    QVERIFY2(trap.isEmpty() || !QFile::exists(trap), "the path went through a shell");
    QVERIFY2(!genericOpenerAsked(), "the file went to the desktop's generic opener");
}

void TestHelpHandler::helpOpensTheFileOrShowsTheManual_data()
{
    // Whether the viewer is made the default handler for application/winhlp.
    QTest::addColumn<bool>("handlerThere");
    QTest::newRow("nothing on the desktop opens it") << false;
    QTest::newRow("the desktop's default handler opens it") << true;
}

// Goes through DesktopHelpViewer, which falls back to the manual when the platform opener answers
// false.
void TestHelpHandler::helpOpensTheFileOrShowsTheManual()
{
    QFETCH(bool, handlerThere);
    if (handlerThere) desktop_->makeViewerTheDefault("application/winhlp");

    DesktopHelpViewer viewer;  // with the platform's own opener
    // helpCommand's result follows the opener's: true only when a handler took the file.
    QCOMPARE(viewer.helpCommand(helpFile_, HelpViewer::kHelpContents, 0), handlerThere);
    if (handlerThere) {
        QTRY_COMPARE(desktop_->handled(), QStringList{helpFile_});
        // When the file opened, no manual window is created at all.
        QVERIFY(!viewer.manualWindow());
    } else {
        // The manual must already be visible when helpCommand returns.
        ManualWindow* manual = viewer.manualWindow();
        QVERIFY2(manual && manual->isVisible(), "the manual is not shown");
        QVERIFY2(manual->notice()->text().contains(u"開けなかった"),
                 qPrintable(manual->notice()->text()));
        // Nothing else was started, later either: give a wrongly started program time to show.
        QTest::qWait(500);
        QVERIFY(!desktop_->viewerStarted());
    }
    // Neither outcome may fall back on xdg-open.
    QVERIFY2(!genericOpenerAsked(), "the file went to the desktop's generic opener");
}

TRV3_GUI_TEST_MAIN(TestHelpHandler)
#include "tst_helphandler.moc"
