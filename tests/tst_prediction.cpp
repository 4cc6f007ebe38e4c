// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The prediction as a value, without a window: which bracket each frame shows for a selection or
// an answer of the dial, and the texts that say it (the screen reader's phrase, the line Ctrl+C
// copies, the pictures' names), down to the cases no pick can make.

#include "main/Prediction.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A value outside every bracket system. Each record slot is filled with it before Prediction::ask,
// so the frames checked can come only from what ask writes there.
constexpr std::int32_t kUntouched = -777;

// Reads the bracket of frames 0 to kFrames - 1 in order. An empty frame reads as 0, as in {1, 4,
// 6, 2, 0} for six brackets.
QList<int> framesOf(const Prediction& prediction)
{
    QList<int> frames;
    for (int frame = 0; frame < Prediction::kFrames; ++frame)
        frames << prediction.bracketIn(frame);
    return frames;
}

// Reads the picture name of each frame in the same order. An empty frame gives an empty string.
QStringList namesOf(const Prediction& prediction)
{
    QStringList names;
    for (int frame = 0; frame < Prediction::kFrames; ++frame)
        names << prediction.pictureName(frame);
    return names;
}

}  // namespace

// Each data function adds its own inputs, then the four shared expected columns, so checkExpected
// can compare any Prediction against one row.
class TestPrediction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionIsShownAndSaid_data();
    void selectionIsShownAndSaid();
    void answerOutsideTheSystemLeavesItsFrameEmpty_data();
    void answerOutsideTheSystemLeavesItsFrameEmpty();
    void refusedSelectionShowsNothingAndLeavesTheRecord_data();
    void refusedSelectionShowsNothingAndLeavesTheRecord();
    void sixBracketsShowThreePartnersWhateverTheRecordKeeps();
    void nothingShownSaysNothing();

private:
    static void addExpected();
    static void checkExpected(const Prediction& prediction);
};

// The texts are written out by hand, not made the way the code makes them.
void TestPrediction::addExpected()
{
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
}

// Beyond the row's values, it checks the edges of the range: frames -1 and kFrames read as bracket
// 0, and frame kFrames has no picture name.
void TestPrediction::checkExpected(const Prediction& prediction)
{
    QFETCH(QList<int>, frames);
    QFETCH(QString, phrase);
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    QVERIFY(!prediction.failed());
    QCOMPARE(framesOf(prediction), frames);
    QCOMPARE(prediction.phrase(), phrase);
    QCOMPARE(prediction.line(), line);
    QCOMPARE(namesOf(prediction), names);
    QCOMPARE(prediction.bracketIn(-1), 0);
    QCOMPARE(prediction.bracketIn(Prediction::kFrames), 0);
    QCOMPARE(prediction.pictureName(Prediction::kFrames), QString());
}

// waku 0 is eight brackets and 1 is six. kaime 0 is favourite and 1 is longshot. jiku is the axis
// index the dial is asked with, and axisRow is the row the axis list has selected.
void TestPrediction::selectionIsShownAndSaid_data()
{
    QTest::addColumn<int>("waku");
    QTest::addColumn<int>("kaime");
    QTest::addColumn<int>("jiku");
    QTest::addColumn<int>("axisRow");
    addExpected();
    // Under eight there are four partners, so the line ends "(4点)". The six-bracket rows below
    // have three partners and "(3点)", and their fifth frame is 0.
    QTest::newRow("start-up: eight, favourite, axis 1")
        << 0 << 0 << 0 << 0 << QList<int>{1, 4, 6, 2, 3} << u"軸 1枠、相手 4、6、2、3"_s
        << u"枠連 1 - 4,6,2,3 (4点)"_s
        << QStringList{u"軸 1枠"_s, u"相手1 4枠"_s, u"相手2 6枠"_s, u"相手3 2枠"_s, u"相手4 3枠"_s};
    QTest::newRow("eight, favourite, axis 3")
        << 0 << 0 << 2 << 2 << QList<int>{3, 2, 1, 5, 8} << u"軸 3枠、相手 2、1、5、8"_s
        << u"枠連 3 - 2,1,5,8 (4点)"_s
        << QStringList{u"軸 3枠"_s, u"相手1 2枠"_s, u"相手2 1枠"_s, u"相手3 5枠"_s, u"相手4 8枠"_s};
    QTest::newRow("eight, longshot, axis 8")
        << 0 << 1 << 7 << 7 << QList<int>{8, 2, 1, 5, 7} << u"軸 8枠、相手 2、1、5、7"_s
        << u"枠連 8 - 2,1,5,7 (4点)"_s
        << QStringList{u"軸 8枠"_s, u"相手1 2枠"_s, u"相手2 1枠"_s, u"相手3 5枠"_s, u"相手4 7枠"_s};
    QTest::newRow("six, longshot, axis 1")
        << 1 << 1 << 0 << 0 << QList<int>{1, 4, 6, 2, 0} << u"軸 1枠、相手 4、6、2"_s
        << u"枠連 1 - 4,6,2 (3点)"_s
        << QStringList{u"軸 1枠"_s, u"相手1 4枠"_s, u"相手2 6枠"_s, u"相手3 2枠"_s, QString()};
    QTest::newRow("six, favourite, axis 6")
        << 1 << 0 << 5 << 5 << QList<int>{6, 5, 4, 2, 0} << u"軸 6枠、相手 5、4、2"_s
        << u"枠連 6 - 5,4,2 (3点)"_s
        << QStringList{u"軸 6枠"_s, u"相手1 5枠"_s, u"相手2 4枠"_s, u"相手3 2枠"_s, QString()};
    // The axis list with no row selected: the partners are shown and named, but with no axis
    // there is no phrase and no line.
    QTest::newRow("no axis row") << 0 << 0 << 2 << -1 << QList<int>{0, 2, 1, 5, 8} << QString()
                                 << QString()
                                 << QStringList{QString(), u"相手1 2枠"_s, u"相手2 1枠"_s,
                                                u"相手3 5枠"_s, u"相手4 8枠"_s};
    // Row 8 has no picture under eight brackets, so it counts like no row: an empty axis frame, no
    // phrase and no line.
    QTest::newRow("axis row past the pictures")
        << 0 << 0 << 2 << 8 << QList<int>{0, 2, 1, 5, 8} << QString() << QString()
        << QStringList{QString(), u"相手1 2枠"_s, u"相手2 1枠"_s, u"相手3 5枠"_s, u"相手4 8枠"_s};
    // The axis picture is the list's row, the partners the dial's for the axis index.
    QTest::newRow("axis row other than the axis index")
        << 0 << 0 << 2 << 4 << QList<int>{5, 2, 1, 5, 8} << u"軸 5枠、相手 2、1、5、8"_s
        << u"枠連 5 - 2,1,5,8 (4点)"_s
        << QStringList{u"軸 5枠"_s, u"相手1 2枠"_s, u"相手2 1枠"_s, u"相手3 5枠"_s, u"相手4 8枠"_s};
}

void TestPrediction::selectionIsShownAndSaid()
{
    QFETCH(int, waku);
    QFETCH(int, kaime);
    QFETCH(int, jiku);
    QFETCH(int, axisRow);
    // The record starts untouched, so the dial's answer for waku, kaime and jiku is what ends up
    // in frames 1 to 4.
    DialResult record{{kUntouched, kUntouched, kUntouched, kUntouched}};
    checkExpected(Prediction::ask(record, waku, kaime, jiku, axisRow));
}

// The answer is built by hand rather than asked of the dial, so its slots can hold brackets the
// system does not have.
void TestPrediction::answerOutsideTheSystemLeavesItsFrameEmpty_data()
{
    QTest::addColumn<int>("waku");
    QTest::addColumn<QList<int>>("slots");
    addExpected();
    // The frame of such a slot stays empty; the next slot still goes to its own frame.
    QTest::newRow("six: bracket 7 in slot 0")
        << 1 << QList<int>{7, 2, 4, 8} << QList<int>{1, 0, 2, 4, 0} << u"軸 1枠、相手 2、4"_s
        << u"枠連 1 - 2,4 (2点)"_s
        << QStringList{u"軸 1枠"_s, QString(), u"相手2 2枠"_s, u"相手3 4枠"_s, QString()};
    QTest::newRow("eight: 0 and 9 in slots 1 and 2")
        << 0 << QList<int>{3, 0, 9, 8} << QList<int>{1, 3, 0, 0, 8} << u"軸 1枠、相手 3、8"_s
        << u"枠連 1 - 3,8 (2点)"_s
        << QStringList{u"軸 1枠"_s, u"相手1 3枠"_s, QString(), QString(), u"相手4 8枠"_s};
    QTest::newRow("eight: negative slot")
        << 0 << QList<int>{4, 6, -2, 3} << QList<int>{1, 4, 6, 0, 3} << u"軸 1枠、相手 4、6、3"_s
        << u"枠連 1 - 4,6,3 (3点)"_s
        << QStringList{u"軸 1枠"_s, u"相手1 4枠"_s, u"相手2 6枠"_s, QString(), u"相手4 3枠"_s};
}

void TestPrediction::answerOutsideTheSystemLeavesItsFrameEmpty()
{
    QFETCH(int, waku);
    QFETCH(QList<int>, slots);
    const DialResult answer{{slots[0], slots[1], slots[2], slots[3]}};
    // With 0 as the last argument, every row's first frame shows bracket 1, as the data expects.
    checkExpected(Prediction(waku, answer, 0));
}

// Each row steps just outside one range: bet style and system take only 0 or 1, and the axis runs
// 0 to 7 under eight and 0 to 5 under six.
void TestPrediction::refusedSelectionShowsNothingAndLeavesTheRecord_data()
{
    QTest::addColumn<int>("waku");
    QTest::addColumn<int>("kaime");
    QTest::addColumn<int>("jiku");
    QTest::newRow("bet style -1") << 0 << -1 << 0;
    QTest::newRow("bet style 2") << 0 << 2 << 0;
    QTest::newRow("bracket system 2") << 2 << 0 << 0;
    QTest::newRow("bracket system -1") << -1 << 0 << 0;
    QTest::newRow("axis 8 under eight") << 0 << 0 << 8;
    QTest::newRow("axis 6 under six") << 1 << 0 << 6;
    QTest::newRow("axis -1") << 0 << 0 << -1;
}

void TestPrediction::refusedSelectionShowsNothingAndLeavesTheRecord()
{
    QFETCH(int, waku);
    QFETCH(int, kaime);
    QFETCH(int, jiku);
    // A filled record is compared again afterwards, so a refused ask must leave every slot as it
    // was.
    DialResult record{{3, 2, 4, 7}};
    const Prediction refused = Prediction::ask(record, waku, kaime, jiku, 0);
    QVERIFY(refused.failed());
    QCOMPARE(record.slots, (std::array<std::int32_t, 4>{3, 2, 4, 7}));
    // A refused prediction shows no bracket in any frame and says nothing.
    QCOMPARE(framesOf(refused), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(refused.phrase(), QString());
    QCOMPARE(refused.line(), QString());
}

// The dial writes three slots under six brackets and leaves the fourth as an eight-bracket answer
// left it: it is never shown.
void TestPrediction::sixBracketsShowThreePartnersWhateverTheRecordKeeps()
{
    // The eight-bracket ask with axis 3 fills all four slots and puts 8 in slot 3. The six-bracket
    // ask then writes only three slots, and the test checks that the 8 left over stays out of
    // sight.
    DialResult record{{0, 0, 0, 0}};
    QVERIFY(!Prediction::ask(record, 0, 0, 2, 2).failed());
    const Prediction six = Prediction::ask(record, 1, 1, 0, 0);
    QVERIFY(!six.failed());
    QCOMPARE(record.slots[3], 8);
    QCOMPARE(framesOf(six), (QList<int>{1, 4, 6, 2, 0}));
    QCOMPARE(six.line(), u"枠連 1 - 4,6,2 (3点)"_s);
}

void TestPrediction::nothingShownSaysNothing()
{
    // A default prediction shows nothing but is not a refusal: failed() stays false, unlike a
    // refused ask.
    const Prediction nothing;
    QVERIFY(!nothing.failed());
    QCOMPARE(framesOf(nothing), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(nothing.phrase(), QString());
    QCOMPARE(nothing.line(), QString());
    QCOMPARE(namesOf(nothing), QStringList(Prediction::kFrames, QString()));
}

// No QApplication is made, since the prediction is checked without any window.
QTEST_APPLESS_MAIN(TestPrediction)
#include "tst_prediction.moc"
