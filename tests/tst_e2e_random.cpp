// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A long session of a person's gestures, drawn from a fixed seed, on the real program on a real X
// server: arrow and paging keys on the focused list box, Tab and Shift+Tab, clicks on the captions,
// the bracket-system item of the menu by its access keys, and picks in open lists with the mouse
// and with the keyboard. After every gesture the screen must show the dial's answer for the
// selection the gestures add up to; at the end File > Quit must end the program cleanly.
// Run through scripts/with-xvfb.

#include "X11Session.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QThread>

#include <array>
#include <deque>
#include <random>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

constexpr std::uint32_t kSeed = 20261212;
constexpr int kGestures = 3000;
constexpr int kRowHeight = 15;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// The three list boxes in tab order, with their captions.
enum Box { Waku, Kaime, Jiku };
const QRect kBoxes[] = {{280, 10, 64, 23}, {280, 39, 64, 21}, {280, 69, 64, 21}};
const QRect kCaptions[] = {{196, 14, 80, 15}, {196, 43, 80, 15}, {196, 72, 80, 15}};
const char* const kBoxNames[] = {"cb_Waku", "cb_Kaime", "cb_Jiku"};
// Where the pointer rests between gestures: bare window face, away from every list that opens.
const QPoint kRestingPlace(60, 60);

// What a person expects the window to hold after their gestures, kept apart from the window.
struct Expected {
    int waku = 0;   // 0 eight brackets, 1 six
    int kaime = 0;  // 0 favourite, 1 longshot
    int jiku = 0;   // axis bracket minus one
    Box focus = Waku;

    int rows(Box box) const { return box == Jiku ? (waku == 0 ? 8 : 6) : 2; }
    int current(Box box) const { return box == Waku ? waku : box == Kaime ? kaime : jiku; }

    // A pick reported by the list; picking the bracket system, even the one in force, lays the
    // window out anew with the axis back on bracket 1.
    void pick(Box box, int row)
    {
        if (box == Waku) {
            waku = row;
            jiku = 0;
        } else if (box == Kaime) {
            kaime = row;
        } else {
            jiku = row;
        }
    }

    QList<int> prediction() const { return dialPrediction(waku, kaime, jiku); }
};

QList<int> numbersIn(const QString& text)
{
    QList<int> numbers;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (const QRegularExpressionMatch& m : digits.globalMatch(text))
        numbers << m.captured().toInt();
    return numbers;
}

class Session {
public:
    explicit Session(RunningProgram& program) : program_(program) {}

    Expected expected;

    QString recentGestures() const
    {
        QStringList lines;
        for (const QString& gesture : recent_)
            lines << gesture;
        return lines.join(u"\n  "_s);
    }

    // Runs xdotool with the gesture's commands followed by Ctrl+C, and waits until the program
    // has copied its prediction: then every event sent before has been handled. The copied text
    // must already name the expected brackets; the screen gets the time it needs to repaint.
    void gesture(const QString& what, const QStringList& commands)
    {
        begin(what);
        send(commands);
        check();
    }

    // A click on a list box opens its list; the pointer goes to the row and clicks it.
    void mousePick(Box box, int row)
    {
        begin(QStringLiteral("mouse pick of row %1 in %2").arg(row).arg(kBoxNames[box]));
        const QPoint at = program_.clientOrigin() + kBoxes[box].center();
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--delay",
                 "0", "1"});
        const QRect list = waitForList(box);
        if (QTest::currentTestFailed()) return;
        const QPoint rowAt =
            list.topLeft() + QPoint(list.width() / 2, 1 + row * kRowHeight + kRowHeight / 2);
        xdotool({"mousemove", QString::number(rowAt.x()), QString::number(rowAt.y()), "click",
                 "--delay", "0", "1"});
        waitForPopupClosed();
        if (QTest::currentTestFailed()) return;
        expected.focus = box;
        expected.pick(box, row);
        const QPoint rest = program_.clientOrigin() + kRestingPlace;
        send({"mousemove", QString::number(rest.x()), QString::number(rest.y())});
        check();
    }

    // The focused list opened from the keyboard, the highlight moved, then Return or Escape.
    void keyboardPick(const QString& opener, int steps, bool commit)
    {
        const Box box = expected.focus;
        begin(QStringLiteral("%1 on %2, %3 x %4, %5")
                  .arg(opener, QLatin1String(kBoxNames[box]))
                  .arg(std::abs(steps))
                  .arg(steps < 0 ? u"Up"_s : u"Down"_s, commit ? u"Return"_s : u"Escape"_s));
        xdotool({"key", "--delay", "0", opener});
        waitForList(box);
        if (QTest::currentTestFailed()) return;
        QStringList keys{"key", "--delay", "0"};
        for (int i = 0; i < std::abs(steps); ++i)
            keys << (steps < 0 ? u"Up"_s : u"Down"_s);
        keys << (commit ? u"Return"_s : u"Escape"_s);
        xdotool(keys);
        waitForPopupClosed();
        if (QTest::currentTestFailed()) return;
        // Each step that moves the highlight is a pick of its own, which neither Return nor
        // Escape takes back; Return on the row already picked picks nothing more.
        const int row = std::clamp(expected.current(box) + steps, 0, expected.rows(box) - 1);
        if (row != expected.current(box)) expected.pick(box, row);
        barrier();
        check();
    }

    // Clicks on a caption: the focus goes to its list box.
    void captionClick(Box box)
    {
        const QPoint at = program_.clientOrigin() + kCaptions[box].center();
        const QPoint rest = program_.clientOrigin() + kRestingPlace;
        expected.focus = box;
        gesture(QStringLiteral("click on the caption of %1").arg(kBoxNames[box]),
                {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--delay",
                 "0", "1", "mousemove", QString::number(rest.x()), QString::number(rest.y())});
    }

    // Alt+M opens the mode menu, the digit of its one item picks it. While a menu is open it has
    // the keyboard to itself, so the next key waits until it has gone, as a person's would.
    void menuItem()
    {
        const bool toSix = expected.waku == 0;
        begin(toSix ? u"Alt+M, 6"_s : u"Alt+M, 8"_s);
        xdotool({"key", "--delay", "0", "alt+m"});
        if (waitForPopup().isEmpty()) return;
        xdotool({"key", "--delay", "0", toSix ? "6" : "8"});
        waitForPopupClosed();
        if (QTest::currentTestFailed()) return;
        expected.waku = toSix ? 1 : 0;
        expected.jiku = 0;
        barrier();
        check();
    }

    int steps() const { return step_; }

private:
    void begin(const QString& what)
    {
        ++step_;
        recent_.push_back(QStringLiteral("%1: %2").arg(step_).arg(what));
        if (recent_.size() > 8) recent_.pop_front();
    }

    // xdotool's own pauses (12 ms after each key, 100 ms after each click) are left out with
    // --delay 0: the waits that matter are for what the program shows.
    void send(QStringList commands)
    {
        sentinel_ = QStringLiteral("before gesture %1").arg(step_);
        QGuiApplication::clipboard()->setText(sentinel_);
        commands << "key"
                 << "--delay"
                 << "0"
                 << "ctrl+c";
        xdotool(commands);
        waitForCopy();
    }

    void barrier() { send({}); }

    // An empty answer is taken for a transfer that did not go through, and asked again.
    void waitForCopy()
    {
        QElapsedTimer timer;
        timer.start();
        const auto copied = [&] { return copied_ != sentinel_ && !copied_.isEmpty(); };
        copied_ = sentinel_;
        while (!copied() && timer.elapsed() < program_.patience()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            copied_ = QGuiApplication::clipboard()->text();
            if (!copied()) QThread::msleep(2);
        }
        QVERIFY2(copied(), qPrintable(u"Ctrl+C copied nothing; the program no longer answers. Last "
                                      "gestures:\n  "_s +
                                      recentGestures()));
    }

    void check()
    {
        if (QTest::currentTestFailed()) return;
        const QList<int> want = expected.prediction();
        QVERIFY(!want.isEmpty());
        const auto failure = [&](const QString& problem) {
            return QStringLiteral("%1 (selection %2/%3/%4, seed %5). Last gestures:\n  %6")
                .arg(problem)
                .arg(expected.waku)
                .arg(expected.kaime)
                .arg(expected.jiku)
                .arg(kSeed)
                .arg(recentGestures())
                .toLocal8Bit();
        };

        // The copy is made from the state the program holds once it has handled the gesture.
        QList<int> copied = want.mid(0, expected.waku == 0 ? 5 : 4);
        copied << copied.size() - 1;
        QVERIFY2(numbersIn(copied_) == copied,
                 failure(QStringLiteral("Ctrl+C copied \"%1\"").arg(copied_)).constData());

        const QRgb axisPen = expected.kaime == 0 ? kRed : kBlue;
        const QRgb fourth = expected.waku == 1 ? kButtonFace : expected.kaime == 0 ? kBlue : kRed;
        const auto shows = [&](const QImage& c) {
            return shownPrediction(c) == want && c.pixel(kAxisOutline) == axisPen &&
                   c.pixel(kFourthOutline) == fourth;
        };
        const QImage client = waitForClient(program_, shows);
        if (shows(client)) return;
        QFAIL(
            failure(QStringLiteral("the screen shows brackets %1, axis outline %2, fourth outline "
                                   "%3; expected %4, %5, %6")
                        .arg(describe(shownPrediction(client)),
                             colourName(client.pixel(kAxisOutline)),
                             colourName(client.pixel(kFourthOutline)), describe(want),
                             colourName(axisPen), colourName(fourth)))
                .constData());
    }

    QString waitForPopup()
    {
        const QString popup = program_.waitForPopup(true);
        if (popup.isEmpty())
            QTest::qFail(qPrintable(u"nothing opened. Last gestures:\n  "_s + recentGestures()),
                         __FILE__, __LINE__);
        return popup;
    }

    void waitForPopupClosed()
    {
        QVERIFY2(
            program_.waitForPopup(false).isEmpty(),
            qPrintable(u"a list or menu stayed open. Last gestures:\n  "_s + recentGestures()));
    }

    // The open list of `box`: from the box's bottom row down, one row of 15 pixels per entry
    // inside a 1-pixel frame.
    QRect waitForList(Box box)
    {
        const QString list = waitForPopup();
        if (list.isEmpty()) return {};
        const QRect g = windowGeometry(list);
        const QRect boxOnScreen = kBoxes[box].translated(program_.clientOrigin());
        const int rows = expected.rows(box);
        if (g.height() != rows * kRowHeight + 2 || g.top() != boxOnScreen.bottom() ||
            g.left() != boxOnScreen.left())
            QTest::qFail(qPrintable(QStringLiteral("the list of %1 opened at %2,%3 %4x%5, expected "
                                                   "%6 rows below the box")
                                        .arg(kBoxNames[box])
                                        .arg(g.x())
                                        .arg(g.y())
                                        .arg(g.width())
                                        .arg(g.height())
                                        .arg(rows)),
                         __FILE__, __LINE__);
        return g;
    }

    RunningProgram& program_;
    QString sentinel_;
    QString copied_;
    std::deque<QString> recent_;
    int step_ = 0;
};

}  // namespace

class TestRandomSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomGesturesShowTheDialsAnswerAfterEveryOne();
};

void TestRandomSession::initTestCase()
{
    requireRealX();
}

void TestRandomSession::randomGesturesShowTheDialsAnswerAfterEveryOne()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    Session s(program);
    std::mt19937 random(kSeed);
    const auto below = [&](int n) { return int(random() % std::uint32_t(n)); };

#define GESTURE(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

    // The focus starts where a click on the first caption puts it.
    GESTURE(s.captionClick(Waku));
    for (int i = 0; i < kGestures; ++i) {
        Expected& e = s.expected;
        const int kind = below(100);

        if (kind < 40) {
            // A key on the closed list box with the focus: one row up or down, or to either end.
            const struct {
                const char* key;
                int move;  // -1/+1 a row, -8/+8 a page, -9/+9 to the first/last row
            } keys[] = {{"Up", -1},       {"Down", 1},  {"Page_Up", -8},
                        {"Page_Down", 8}, {"Home", -9}, {"End", 9}};
            const auto& key = keys[below(10) < 6 ? below(2) : 2 + below(4)];
            const Box box = e.focus;
            // A page is the rows the open list shows at once (up to eight), less one.
            const int page = std::min(8, e.rows(box)) - 1;
            const int move = std::abs(key.move) == 8 ? key.move / 8 * page : key.move;
            const int row = std::clamp(e.current(box) + move, 0, e.rows(box) - 1);
            if (row != e.current(box)) e.pick(box, row);
            GESTURE(s.gesture(QStringLiteral("%1 on %2").arg(key.key, kBoxNames[box]),
                              {"key", "--delay", "0", key.key}));
        } else if (kind < 55) {
            const bool back = below(2) == 0;
            e.focus = Box((e.focus + (back ? 2 : 1)) % 3);
            GESTURE(s.gesture(back ? u"Shift+Tab"_s : u"Tab"_s,
                              {"key", "--delay", "0", back ? "shift+Tab" : "Tab"}));
        } else if (kind < 68) {
            GESTURE(s.captionClick(Box(below(3))));
        } else if (kind < 78) {
            GESTURE(s.menuItem());
        } else if (kind < 90) {
            const Box box = Box(below(3));
            GESTURE(s.mousePick(box, below(e.rows(box))));
        } else {
            const int rows = e.rows(e.focus);
            GESTURE(s.keyboardPick(below(2) == 0 ? u"F4"_s : u"alt+Down"_s,
                                   below(2 * rows - 1) - (rows - 1), below(4) != 0));
        }
    }
#undef GESTURE
    QCOMPARE(s.steps(), kGestures + 1);

    xdotool({"key", "--delay", "0", "alt+f", "x"});
    QVERIFY2(program.process().waitForFinished(program.patience()),
             "File > Quit left the program running");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(TestRandomSession)
#include "tst_e2e_random.moc"
