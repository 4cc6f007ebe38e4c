// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The portable zip of the Windows build as a Windows user uses it, under Wine on a private Xvfb:
// unpacked into a folder whose name has a space and Japanese in it, trv3.exe started from another
// folder. What Windows itself says of the windows (frames, owner, places) and of the executable
// (icon, version, manifest) is read with winprobe.exe, what a screen reader is told with
// uiaprobe.exe; keys and clicks go in through X, and the window's pixels are held to those of the
// Linux build in the same states. Help is tried without a help file, and with one that the
// registry of the test's own prefix hands to a stand-in viewer or to the placeholder of Windows
// 10 and 11. Run through scripts/with-xvfb, by `ctest --preset wine`.

#include "WineSession.h"
#include "version/Version.h"

#include <memory>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

const QString kVersion = QLatin1String(Version::kText);
const QString kFolder = u"TRV3-"_s + kVersion;
const QString kAboutTitle = u"バージョン情報"_s;
const QString kManualTitle = u"TRV3 ヘルプ"_s;
const QSize kMainClient(392, 253);  // the menu bar and the client area below it
const QSize kAboutClient(245, 153);
// A place in the main window's client area (below the menu bar) where nothing is, and the same
// in the Windows client area, the menu bar included.
const QPoint kNeutral(385, 100);
const QPoint kEmptyPlace = kNeutral + QPoint(0, kMainClient.height() - kClientHeight);

QString rectText(const QRect& r)
{
    return u"%1x%2 at (%3,%4)"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString styleText(quint32 style)
{
    const struct {
        quint32 bit;
        const char* name;
    } names[] = {{wine::kCaption, "WS_CAPTION"},         {wine::kSysMenu, "WS_SYSMENU"},
                 {wine::kThickFrame, "WS_THICKFRAME"},   {wine::kMinimizeBox, "WS_MINIMIZEBOX"},
                 {wine::kMaximizeBox, "WS_MAXIMIZEBOX"}, {wine::kDisabled, "WS_DISABLED"}};
    QStringList set;
    for (const auto& n : names)
        if ((style & n.bit) == n.bit) set << QLatin1String(n.name);
    return wine::hex(style) + u" ("_s + set.join(u'|') + u')';
}

// How far the frame that Windows reports is from the centre of the screen, in each direction.
QPoint offCentre(const QRect& frame, const QSize& screen)
{
    return QPoint(frame.left() - (screen.width() - frame.width()) / 2,
                  frame.top() - (screen.height() - frame.height()) / 2);
}

// The text that Windows draws with GDI, and Linux with FreeType, in the same faces: the three
// captions and what the three closed lists show. The captions' boxes are the labels' own; a
// list's text stands in the edit field of the style's box (inside its 2-pixel frame, left of the
// 19-pixel arrow button), and so the frame and the arrow are compared with everything else.
struct TextBox {
    QString what;
    QRect box;  // in the client area below the menu bar
};

QRect editField(const QRect& combo)
{
    return QRect(combo.x() + 2, combo.y() + 2, combo.width() - 19 - 4, combo.height() - 4);
}

const QList<TextBox>& textBoxes()
{
    static const QList<TextBox> boxes = {
        {u"caption 枠制選択"_s, QRect(196, 14, 80, 15)},
        {u"caption 買目選択"_s, QRect(196, 43, 80, 15)},
        {u"caption 軸枠選択"_s, QRect(196, 72, 80, 15)},
        {u"bracket-system list"_s, editField(QRect(280, 10, 64, 23))},
        {u"bet-style list"_s, editField(QRect(280, 39, 64, 21))},
        {u"axis list"_s, editField(QRect(280, 69, 64, 21))},
    };
    return boxes;
}

// Where the text's ink is in `box`: the dark pixels.
QRect inkIn(const QImage& image, const QRect& box)
{
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The Windows build's client area against the Linux build's, in one state: equal pixel for
// pixel outside the text boxes; inside each, the text where the Linux text is. Says what differs;
// empty when nothing does. `report` gets how many pixels differ inside each text box.
QString compareClients(const QImage& windows, const QImage& linux, QStringList& report)
{
    if (windows.size() != linux.size())
        return u"the client areas differ in size: Windows %1x%2, Linux %3x%4"_s.arg(windows.width())
            .arg(windows.height())
            .arg(linux.width())
            .arg(linux.height());
    QList<int> inside(textBoxes().size(), 0);
    int outside = 0;
    QRect span;
    QPoint first(-1, -1);
    for (int y = 0; y < windows.height(); ++y)
        for (int x = 0; x < windows.width(); ++x) {
            if (windows.pixel(x, y) == linux.pixel(x, y)) continue;
            int box = 0;
            while (box < textBoxes().size() && !textBoxes()[box].box.contains(x, y))
                ++box;
            if (box < textBoxes().size()) {
                ++inside[box];
                continue;
            }
            ++outside;
            span |= QRect(x, y, 1, 1);
            if (first.x() < 0) first = QPoint(x, y);
        }
    QStringList problems;
    if (outside > 0)
        problems << u"%1 pixels differ outside the text, within %2; the first at (%3,%4): "
                    "Windows %5, Linux %6"_s.arg(outside)
                        .arg(rectText(span))
                        .arg(first.x())
                        .arg(first.y())
                        .arg(colourName(windows.pixel(first)), colourName(linux.pixel(first)));
    for (int i = 0; i < textBoxes().size(); ++i) {
        const TextBox& text = textBoxes()[i];
        const QRect onWindows = inkIn(windows, text.box), onLinux = inkIn(linux, text.box);
        report << u"%1: %2 of %3 pixels differ; ink %4 (Windows), %5 (Linux)"_s.arg(text.what)
                      .arg(inside[i])
                      .arg(text.box.width() * text.box.height())
                      .arg(rectText(onWindows), rectText(onLinux));
        // The text stands where the Linux build's does: it starts at the same column and on the
        // same rows, give or take the pixel by which two rasterisers may round a glyph's edge,
        // and it ends inside its box, not cut off by it. GDI sets the glyphs wider apart, so
        // where it ends is the face's business.
        const bool placed = !onWindows.isEmpty() && !onLinux.isEmpty() &&
                            std::abs(onWindows.left() - onLinux.left()) <= 1 &&
                            std::abs(onWindows.top() - onLinux.top()) <= 1 &&
                            std::abs(onWindows.bottom() - onLinux.bottom()) <= 1;
        if (!placed)
            problems << u"the %1's text is not where the Linux build draws it: ink %2 on "
                        "Windows, %3 on Linux"_s.arg(text.what, rectText(onWindows),
                                                     rectText(onLinux));
        else if (onWindows.right() >= text.box.right())
            problems << u"the %1's text runs to the edge of its box %2 on Windows: ink %3"_s.arg(
                text.what, rectText(text.box), rectText(onWindows));
    }
    return problems.join(u"; "_s);
}

// Keeps both pictures of a state that differs, for a person to look at; where they went.
QString keepForInspection(const QString& state, const QImage& windows, const QImage& linux)
{
    QTemporaryDir dir(QDir::tempPath() + u"/tst_wine_portable-XXXXXX"_s);
    dir.setAutoRemove(false);
    windows.save(dir.filePath(state + u"-windows.png"_s));
    linux.save(dir.filePath(state + u"-linux.png"_s));
    return dir.path();
}

}  // namespace

class TestWinePortable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void executableSaysWhatItIs();
    void mainWindowHasItsFixedFrameCentred();
    void aboutIsOwnedModalCentredAndClosesByKey_data();
    void aboutIsOwnedModalCentredAndClosesByKey();
    void picksByKeyClickAndMenuLookAsOnLinux();
    void screenReaderHearsTheWindows();
    void helpWithoutHelpFileShowsTheManual();
    void helpFileGoesToTheProgramThatOpensHelpFiles_data();
    void helpFileGoesToTheProgramThatOpensHelpFiles();
    void altF4EndsTheProgramWithExitCodeZero();

private:
    // The program from the unpacked zip, started from a folder of its own, not the program's.
    std::unique_ptr<wine::Program> start(const QStringList& environment = {})
    {
        return std::make_unique<wine::Program>(*prefix_, QStringList{executable_}, elsewhere_,
                                               environment);
    }

    // Alt+F4 on the main window, as the last thing a test does with the program.
    void quit(wine::Program& program)
    {
        activate();
        program.keys({"alt+F4"});
        QCOMPARE(program.waitForExit(), 0);
    }

    // The main window in the foreground, where another of the program's windows is, as a click
    // on it would bring it under a window manager. On a bare X server Wine leaves activation by
    // a click to the manager that is not there, and the X input focus never left the main
    // window's X window, so Windows is asked directly (SetForegroundWindow, by winprobe).
    void activate()
    {
        const auto mainInFront = [](const wine::Desktop& d) {
            return d.titled(wine::Program::kMainTitle).value(0).foreground;
        };
        const wine::Desktop now = prefix_->desktop();
        if (mainInFront(now)) return;
        const wine::Run focused =
            prefix_->run({wine::probe(u"winprobe.exe"_s), u"focus"_s,
                          wine::hex(now.titled(wine::Program::kMainTitle).value(0).hwnd)});
        QCOMPARE(focused.exitCode, 0);
        QVERIFY2(mainInFront(prefix_->waitForDesktop(mainInFront)),
                 "the main window did not come to the foreground");
    }

    std::unique_ptr<wine::Prefix> prefix_;
    QTemporaryDir work_;
    QString unpacked_;    // the folder the zip holds, where it was unpacked
    QString executable_;  // trv3.exe in it
    QString elsewhere_;   // the working folder the program is started from
};

void TestWinePortable::initTestCase()
{
    const QString zip = wine::windowsBuild() + u"/dist/TRV3-%1-portable.zip"_s.arg(kVersion);
    if (!wine::requireWine({zip, wine::probe(u"winprobe.exe"_s), wine::probe(u"uiaprobe.exe"_s),
                            wine::probe(u"helpviewer.exe"_s), wine::probe(u"helpstub.exe"_s)}))
        return;
    QVERIFY(work_.isValid());

    // Unpacked as a user would, into a folder with a space and Japanese in its name.
    const QString target = work_.filePath(u"ダウンロード 済み"_s);
    QVERIFY(QDir().mkpath(target));
    QProcess unzip;
    unzip.setWorkingDirectory(target);
    unzip.start(u"unzip"_s, {u"-q"_s, zip});
    QVERIFY(unzip.waitForFinished(60000));
    QCOMPARE(unzip.exitCode(), 0);
    // One folder, with the program, its licence and the notices of what is linked into it.
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{kFolder});
    unpacked_ = target + u'/' + kFolder;
    QCOMPARE(QDir(unpacked_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{u"LICENSE.txt"_s, u"THIRD-PARTY-NOTICES.txt"_s, u"licenses"_s,
                          u"trv3.exe"_s}));
    executable_ = unpacked_ + u"/trv3.exe"_s;
    elsewhere_ = work_.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere_));

    prefix_ = std::make_unique<wine::Prefix>();
}

void TestWinePortable::cleanupTestCase()
{
    prefix_.reset();
}

// The executable as Explorer shows it: a windowed program with its icon in every size Windows
// asks for, its product and version, and the manifest that has it draw at each monitor's scale.
void TestWinePortable::executableSaysWhatItIs()
{
    const wine::Run probed =
        prefix_->run({wine::probe(u"winprobe.exe"_s), u"image"_s, wine::windowsPath(executable_)});
    QVERIFY2(probed.exitCode == 0, qPrintable(probed.err));
    QMap<QString, QString> facts;
    QString manifest;
    QStringList iconGroups;
    for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = QString(line).remove(u'\r');
        if (l.startsWith(u"image "_s))
            facts.insert(u"subsystem"_s, wine::fields(l).value(u"subsystem"_s));
        else if (l.startsWith(u"icons "_s))
            iconGroups << wine::fields(l).value(u"sizes"_s);
        else if (l.startsWith(u"manifest "_s))
            manifest = l.mid(9);
        else if (l.startsWith(u"version "_s))
            facts.insert(l.mid(8).section(u'=', 0, 0), l.section(u'=', 1));
    }
    QCOMPARE(facts.value(u"subsystem"_s), u"2"_s);  // IMAGE_SUBSYSTEM_WINDOWS_GUI
    QCOMPARE(iconGroups.size(), 1);
    QStringList sizes;
    for (const QString& icon : iconGroups.value(0).split(u','))
        sizes << icon.section(u'x', 0, 0);
    QCOMPARE(sizes.join(u','), u"16,20,24,32,40,48,64,256"_s);
    QCOMPARE(facts.value(u"ProductName"_s), u"TRV3"_s);
    QCOMPARE(facts.value(u"ProductVersion"_s), kVersion);
    QVERIFY2(manifest.contains(u">PerMonitorV2"_s),
             qPrintable(u"the manifest asks for no per-monitor DPI awareness (v2): "_s + manifest));
}

// Windows draws the main window's frame from its styles: a caption with the system menu and
// minimise, no maximise, no sizing border; centred on the screen by that frame.
void TestWinePortable::mainWindowHasItsFixedFrameCentred()
{
    auto program = start();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(xdotool({"getwindowname", program->window()}), wine::Program::kMainTitle);

    const wine::Desktop desktop = prefix_->desktop();
    const QList<wine::Window> mains = desktop.titled(wine::Program::kMainTitle);
    QCOMPARE(mains.size(), 1);
    QCOMPARE(desktop.windows.size(), 1);
    const wine::Window& main = mains.first();
    const quint32 wanted = wine::kCaption | wine::kSysMenu | wine::kMinimizeBox;
    const QString style = u"style "_s + styleText(main.style);
    QVERIFY2((main.style & wanted) == wanted,
             qPrintable(style + u" lacks caption, system menu or minimise"_s));
    QVERIFY2(!(main.style & (wine::kMaximizeBox | wine::kThickFrame)),
             qPrintable(style + u" has maximise or a sizing border"_s));
    QCOMPARE(main.owner, quint64(0));
    QCOMPARE(main.client.size(), kMainClient);
    QCOMPARE(program->geometry(), main.client);  // the X window Wine draws the client area in
    const QPoint off = offCentre(main.frame, desktop.screen);
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(u"the frame %1 is (%2,%3) off the centre of the %4x%5 screen"_s
                            .arg(rectText(main.frame))
                            .arg(off.x())
                            .arg(off.y())
                            .arg(desktop.screen.width())
                            .arg(desktop.screen.height())));
    QVERIFY(main.foreground);
    quit(*program);
}

void TestWinePortable::aboutIsOwnedModalCentredAndClosesByKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Space") << u"space"_s;
    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("K") << u"k"_s;
    QTest::newRow("Alt+K") << u"alt+k"_s;
}

// The About from the keyboard (Alt+H, V): a caption without buttons and a modal dialog frame,
// above and owned by the main window, which it disables while it is up; centred. Its OK button
// takes the key; afterwards the main window is in the foreground and keys reach it again.
void TestWinePortable::aboutIsOwnedModalCentredAndClosesByKey()
{
    QFETCH(QString, key);
    auto program = start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "v"});
    const wine::Desktop desktop = prefix_->waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kAboutTitle).size() == 1; });
    QCOMPARE(desktop.titled(kAboutTitle).size(), 1);
    const wine::Window about = desktop.titled(kAboutTitle).first();
    const wine::Window main = desktop.titled(wine::Program::kMainTitle).value(0);

    QCOMPARE(wine::hex(about.owner), wine::hex(main.hwnd));
    QVERIFY2((about.style & wine::kCaption) == wine::kCaption,
             qPrintable(u"style "_s + styleText(about.style) + u" has no caption"_s));
    QVERIFY2(!(about.style &
               (wine::kSysMenu | wine::kMinimizeBox | wine::kMaximizeBox | wine::kThickFrame)),
             qPrintable(u"style "_s + styleText(about.style) +
                        u" has caption buttons or a sizing border"_s));
    QVERIFY2((about.exStyle & (wine::kExDlgModalFrame | wine::kExTopmost)) ==
                 (wine::kExDlgModalFrame | wine::kExTopmost),
             qPrintable(u"extended style "_s + wine::hex(about.exStyle) +
                        u" lacks WS_EX_DLGMODALFRAME or WS_EX_TOPMOST"_s));
    QVERIFY2(main.style & wine::kDisabled,
             qPrintable(u"the main window is not disabled under the About: style "_s +
                        styleText(main.style)));
    QCOMPARE(about.client.size(), kAboutClient);
    const QPoint off = offCentre(about.frame, desktop.screen);
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(u"the About's frame %1 is (%2,%3) off the centre of the screen"_s
                            .arg(rectText(about.frame))
                            .arg(off.x())
                            .arg(off.y())));
    QVERIFY2(about.foreground, "the About is not in the foreground");

    // The key goes to the About as Windows gave it the focus: nothing is moved from outside.
    program->keys({key});
    const wine::Desktop after = prefix_->waitForDesktop([](const wine::Desktop& d) {
        return d.titled(kAboutTitle).isEmpty() &&
               d.titled(wine::Program::kMainTitle).value(0).foreground;
    });
    QVERIFY2(after.titled(kAboutTitle).isEmpty(), qPrintable(key + u" left the About open"_s));
    const wine::Window mainAfter = after.titled(wine::Program::kMainTitle).value(0);
    QVERIFY2(mainAfter.foreground, "the main window is not in the foreground after the About");
    QVERIFY2(!(mainAfter.style & wine::kDisabled), "the main window stays disabled");

    // And the keyboard is the main window's again, with the focus where it was (the
    // bracket-system list): Down switches to six brackets, which leaves the fourth frame empty.
    program->keys({"Down"});
    const auto six = [&] {
        return shownPrediction(program->image().copy(0, kMainClient.height() - kClientHeight,
                                                     kClientWidth, kClientHeight));
    };
    QTRY_COMPARE_WITH_TIMEOUT(six(), dialPrediction(1, 0, 0), 5000);
    quit(*program);
}

// The same picks on both builds, made the same way: the start, a pick by keys, a pick by clicks
// in an open list, eight to six brackets from the menu. Each shows the dial's answer, and the
// window is the Linux build's pixel for pixel but for the text, which GDI draws on Windows.
void TestWinePortable::picksByKeyClickAndMenuLookAsOnLinux()
{
    struct Step {
        QString state;
        QList<int> expected;  // the dial's answer for the selection the step makes
    };
    const QList<Step> steps = {
        {u"start"_s, dialPrediction(0, 0, 0)},
        {u"axis 3 by Tab, Tab, Down, Down"_s, dialPrediction(0, 0, 2)},
        {u"穴目 by clicks in the open bet-style list"_s, dialPrediction(0, 1, 2)},
        {u"six brackets from the menu"_s, dialPrediction(1, 1, 0)},
    };
    // Each step, on either build.
    const auto perform = [](int step, auto& keys, auto& clickAt, auto& popupOf, auto& closed,
                            auto& park) {
        switch (step) {
        case 1: keys({"Tab", "Tab", "Down", "Down"}); break;
        case 2: {
            clickAt(QPoint(280 + 20, 39 + 10));  // opens the bet-style list
            const QRect rows = popupOf();
            if (rows.isEmpty()) return u"the click on the bet-style box opened no list"_s;
            // The second row, 穴目, below the list's 2-pixel frame; a click picks it.
            xdotool({"mousemove", "--sync", QString::number(rows.x() + 20),
                     QString::number(rows.y() + 2 + 15 + 7)});
            xdotool({"click", "1"});
            if (!closed()) return u"the click on 穴目 left the list open"_s;
            // The pointer away from the boxes, which show it over them.
            park();
            break;
        }
        case 3: keys({"alt+m", "6"}); break;
        default: break;
        }
        return QString();
    };

    // The Linux build first, its pictures kept; then the Windows build.
    QList<QImage> linux;
    QList<QPoint> linuxLists;
    {
        // Each build is started with the pointer away from where its window comes, so that no
        // box shows the pointer over it until a step puts it there.
        xdotool({"mousemove", "0", "0"});
        RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
        if (QTest::currentTestFailed()) return;
        auto keys = [&](const QStringList& k) { program.keys(k); };
        auto clickAt = [&](QPoint at) {
            xdotool({"mousemove", "0", "0"});
            program.clickClient(at);
        };
        auto popupOf = [&] {
            const QString list = program.waitForPopup(true);
            if (list.isEmpty()) return QRect();
            const QRect rows = windowGeometry(list);
            linuxLists << rows.topLeft() - program.clientOrigin();
            return rows;
        };
        auto closed = [&] { return program.waitForPopup(false).isEmpty(); };
        auto park = [&] {
            const QPoint at = program.clientOrigin() + kNeutral;
            xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
            RunningProgram::settle();
        };
        for (int i = 0; i < steps.size(); ++i) {
            const QString failed = perform(i, keys, clickAt, popupOf, closed, park);
            QVERIFY2(failed.isEmpty(), qPrintable(u"Linux: "_s + failed));
            const QImage client = waitForClient(
                program, [&](const QImage& c) { return shownPrediction(c) == steps[i].expected; });
            QVERIFY2(shownPrediction(client) == steps[i].expected,
                     qPrintable(u"Linux, %1: shows %2, the dial says %3"_s.arg(
                         steps[i].state, describe(shownPrediction(client)),
                         describe(steps[i].expected))));
            QTest::qWait(300);  // the focus frame and the list's closing painted too
            linux << program.client();
        }
        program.keys({"alt+f", "x"});
        QVERIFY(program.process().waitForFinished(10000));
    }

    xdotool({"mousemove", "0", "0"});
    auto program = start();
    if (QTest::currentTestFailed()) return;
    const int menuBar = kMainClient.height() - kClientHeight;
    const auto client = [&] {
        return program->image().copy(0, menuBar, kClientWidth, kClientHeight);
    };
    auto keys = [&](const QStringList& k) { program->keys(k); };
    auto clickAt = [&](QPoint at) { program->click(at + QPoint(0, menuBar)); };
    QList<QPoint> windowsLists;
    auto popupOf = [&] {
        // The open list is a top-level window of its own, which Wine gives an X window.
        const QString list = program->waitForPopup(true);
        if (list.isEmpty()) return QRect();
        const QRect rows = windowGeometry(list);
        windowsLists << rows.topLeft() - (program->geometry().topLeft() + QPoint(0, menuBar));
        return rows;
    };
    // Wine unmaps the list's window only once it has given up waiting for a window manager.
    auto closed = [&] { return program->waitForPopup(false).isEmpty(); };
    auto park = [&] {
        const QPoint at = program->geometry().topLeft() + kEmptyPlace;
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        RunningProgram::settle();
    };
    QStringList problems;
    for (int i = 0; i < steps.size(); ++i) {
        const QString failed = perform(i, keys, clickAt, popupOf, closed, park);
        QVERIFY2(failed.isEmpty(), qPrintable(u"Windows: "_s + failed));
        QImage shot = client();
        QElapsedTimer timer;
        timer.start();
        while (shownPrediction(shot) != steps[i].expected && timer.elapsed() < 10000) {
            QTest::qWait(50);
            shot = client();
        }
        QVERIFY2(
            shownPrediction(shot) == steps[i].expected,
            qPrintable(u"Windows, %1: shows %2, the dial says %3"_s.arg(
                steps[i].state, describe(shownPrediction(shot)), describe(steps[i].expected))));
        QTest::qWait(300);
        shot = client();
        QStringList report;
        const QString differs = compareClients(shot, linux[i], report);
        qInfo().noquote() << steps[i].state + u": "_s + report.join(u"; "_s);
        if (!differs.isEmpty())
            problems << steps[i].state + u": "_s + differs + u" (pictures in "_s +
                            keepForInspection(QString::number(i), shot, linux[i]) + u')';
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(windowsLists, linuxLists);  // the list opens at the same place below its box
    quit(*program);
}

// What a screen reader is told through UI Automation, as far as Wine 8 can tell it: the element
// of each window, which Qt's provider in the program answers for across the process boundary.
// The About's description is what the AT-SPI test hears on Linux when the About opens. (Wine 8
// cannot go further: UiaNavigate into a window of a Qt program never returns, as Wine's provider
// thread in the program waits on the program's main thread, which waits on it; MSAA's
// AccessibleObjectFromWindow answers E_NOINTERFACE, Qt 6 serving UI Automation only; so the
// lists and pictures inside are out of reach here.)
void TestWinePortable::screenReaderHearsTheWindows()
{
    auto program = start();
    if (QTest::currentTestFailed()) return;
    // The element of each window: its control type, name, help text and full description.
    const auto elements = [&] {
        QMap<QString, QMap<QString, QString>> found;
        const wine::Run probed =
            prefix_->run({wine::probe(u"uiaprobe.exe"_s), u"windows"_s, u"trv3.exe"_s}, 30000);
        QString title;
        for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QString l = QString(line).remove(u'\r');
            if (l.startsWith(u"window "_s)) title = wine::fields(l).value(u"title"_s);
            if (l.startsWith(u"element "_s))
                found[title].insert(l.mid(8).section(u'=', 0, 0), l.section(u'=', 1));
            if (l.startsWith(u"failed "_s)) found[title].insert(u"failed"_s, l);
        }
        if (!probed.finished) found.insert(u"(probe)"_s, {{u"failed"_s, u"uiaprobe hung"_s}});
        return found;
    };
    constexpr auto kWindowControl = "50032";  // UIA_WindowControlTypeId

    auto seen = elements();
    QCOMPARE(seen.keys(), QStringList{wine::Program::kMainTitle});
    QMap<QString, QString> main = seen.value(wine::Program::kMainTitle);
    QVERIFY2(!main.contains(u"failed"_s), qPrintable(main.value(u"failed"_s)));
    QCOMPARE(main.value(u"type"_s), QLatin1String(kWindowControl));
    QCOMPARE(main.value(u"name"_s), wine::Program::kMainTitle);

    program->keys({"alt+h", "v"});
    QVERIFY(prefix_
                ->waitForDesktop(
                    [](const wine::Desktop& d) { return d.titled(kAboutTitle).size() == 1; })
                .titled(kAboutTitle)
                .size() == 1);
    seen = elements();
    QCOMPARE(seen.keys(), (QStringList{wine::Program::kMainTitle, kAboutTitle}));
    const QMap<QString, QString> about = seen.value(kAboutTitle);
    QVERIFY2(!about.contains(u"failed"_s), qPrintable(about.value(u"failed"_s)));
    QCOMPARE(about.value(u"type"_s), QLatin1String(kWindowControl));
    QCOMPARE(about.value(u"name"_s), kAboutTitle);
    // Read in one breath as the window opens: product and edition, notice, version.
    QCOMPARE(about.value(u"description"_s),
             u"Torvane Sharewea Version、(C) 2026 TRV3 開発チーム、Version "_s + kVersion);

    // The program answered and goes on answering: the About closes, the program ends.
    program->keys({"space"});
    QVERIFY(
        prefix_
            ->waitForDesktop([](const wine::Desktop& d) { return d.titled(kAboutTitle).isEmpty(); })
            .titled(kAboutTitle)
            .isEmpty());
    quit(*program);
}

// The zip holds no help file: Help (Alt+H, H) shows the program's own manual, which Escape
// closes.
void TestWinePortable::helpWithoutHelpFileShowsTheManual()
{
    QVERIFY(!QFileInfo::exists(unpacked_ + u"/TRV3.HLP"_s));
    auto program = start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "h"});
    const wine::Desktop shown = prefix_->waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; });
    QVERIFY2(shown.titled(kManualTitle).size() == 1, "Help showed no manual");
    QVERIFY2(shown.titled(kManualTitle).first().foreground, "the manual is not in the foreground");
    const QString manual = wine::xWindowsTitled(kManualTitle).value(0);
    QVERIFY(!manual.isEmpty());
    program->keys({"Escape"});
    const wine::Desktop closed = prefix_->waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kManualTitle).isEmpty(); });
    QVERIFY2(closed.titled(kManualTitle).isEmpty(), "Escape left the manual open");
    quit(*program);
}

void TestWinePortable::helpFileGoesToTheProgramThatOpensHelpFiles_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a help viewer") << u"helpviewer.exe"_s << true;
    QTest::newRow("the placeholder of Windows 10 and 11") << u"helpstub.exe"_s << false;
}

// TRV3.HLP beside trv3.exe, and help files associated in the registry with a program: a viewer
// is handed exactly that file's path, and no manual shows; the placeholder that Windows 10 and
// 11 keep where their help viewer was is never started, and the manual shows instead.
void TestWinePortable::helpFileGoesToTheProgramThatOpensHelpFiles()
{
    QFETCH(QString, viewer);
    QFETCH(bool, opens);
    const QString helpFile = unpacked_ + u"/TRV3.HLP"_s;
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("?_\x03\x00", 4);  // the start of a WinHelp file: no viewer here reads further
    file.close();
    const auto removeHelpFile = qScopeGuard([&] { QFile::remove(helpFile); });

    const QString type = u"TRV3Test.HelpFile"_s;
    QVERIFY(prefix_->setRegistry(u"HKCR\\.hlp"_s, QString(), type));
    QVERIFY(prefix_->setRegistry(
        u"HKCR\\%1\\shell\\open\\command"_s.arg(type), QString(),
        u"\"%1\" \"%2\""_s.arg(wine::windowsPath(wine::probe(viewer)), u"%1"_s)));
    const QString record = work_.filePath(u"viewer-record.txt"_s);
    QFile::remove(record);

    auto program = start({u"TRV3_HELP_RECORD="_s + wine::windowsPath(record)});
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
        QVERIFY2(prefix_->desktop().titled(kManualTitle).isEmpty(),
                 "the manual showed although the viewer opened the file");
    } else {
        const wine::Desktop shown = prefix_->waitForDesktop(
            [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; });
        QVERIFY2(shown.titled(kManualTitle).size() == 1,
                 "Help showed no manual where only the placeholder opens help files");
        QVERIFY2(!QFileInfo::exists(record),
                 qPrintable(u"the placeholder was started: "_s + record));
    }
    quit(*program);
}

// Alt+F4 on the main window ends the program, with the manual still open beside it, and with
// exit code 0.
void TestWinePortable::altF4EndsTheProgramWithExitCodeZero()
{
    auto program = start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "h"});
    QCOMPARE(prefix_
                 ->waitForDesktop(
                     [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; })
                 .titled(kManualTitle)
                 .size(),
             1);
    activate();
    program->keys({"alt+F4"});
    QCOMPARE(program->waitForExit(), 0);
    QVERIFY2(prefix_->desktop().windows.isEmpty(), "a window of the program stays on the screen");
}

QTEST_MAIN(TestWinePortable)
#include "tst_wine_portable.moc"
