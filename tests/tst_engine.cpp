// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "engine/Engine.h"

#include <QtTest>

#include <climits>
#include <set>

namespace {

constexpr std::int32_t kUntouched = -777;

DialResult untouched()
{
    return DialResult{{kUntouched, kUntouched, kUntouched, kUntouched}};
}

}  // namespace

class TestEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersEverySelection_data();
    void answersEverySelection();
    void rejectsOutOfRangeInputWithoutWriting_data();
    void rejectsOutOfRangeInputWithoutWriting();
    void sixBracketCallLeavesSlotThreeFromEarlierCall();
    void eachSlotOverAllAxesIsAPermutationOfTheBrackets();
};

// Rows with waku 0 are the eight-bracket system with four partners, and rows with waku 1 are the
// six-bracket system with three; jiku is the zero-based axis, while partners are one-based bracket
// numbers.
void TestEngine::answersEverySelection_data()
{
    QTest::addColumn<int>("waku");
    QTest::addColumn<int>("kaime");
    QTest::addColumn<int>("jiku");
    QTest::addColumn<QList<int>>("expected");  // slot 3 of six-bracket rows stays untouched

    // Marks slot 3 of the six-bracket rows, which DialSelect must leave at its sentinel value.
    const int u = kUntouched;
    const struct {
        int waku, kaime, jiku;
        QList<int> partners;
    } table[] = {
        {0, 0, 0, {4, 6, 2, 3}}, {0, 0, 1, {8, 4, 6, 5}}, {0, 0, 2, {2, 1, 5, 8}},
        {0, 0, 3, {3, 7, 8, 2}}, {0, 0, 4, {6, 2, 1, 7}}, {0, 0, 5, {7, 8, 4, 1}},
        {0, 0, 6, {1, 5, 3, 4}}, {0, 0, 7, {5, 3, 7, 6}}, {0, 1, 0, {7, 8, 4, 2}},
        {0, 1, 1, {3, 7, 8, 6}}, {0, 1, 2, {4, 6, 2, 5}}, {0, 1, 3, {1, 5, 3, 8}},
        {0, 1, 4, {8, 4, 6, 1}}, {0, 1, 5, {5, 3, 7, 4}}, {0, 1, 6, {6, 2, 1, 3}},
        {0, 1, 7, {2, 1, 5, 7}}, {1, 0, 0, {3, 2, 4, u}}, {1, 0, 1, {6, 3, 5, u}},
        {1, 0, 2, {4, 6, 1, u}}, {1, 0, 3, {1, 5, 3, u}}, {1, 0, 4, {2, 1, 6, u}},
        {1, 0, 5, {5, 4, 2, u}}, {1, 1, 0, {4, 6, 2, u}}, {1, 1, 1, {5, 4, 3, u}},
        {1, 1, 2, {1, 5, 6, u}}, {1, 1, 3, {3, 2, 5, u}}, {1, 1, 4, {6, 3, 1, u}},
        {1, 1, 5, {2, 1, 4, u}},
    };
    // For example, row {0, 1, 4, ...} is named "eight longshot axis 5", because the axis is shown
    // one-based.
    for (const auto& row : table)
        QTest::addRow("%s %s axis %d", row.waku == 0 ? "eight" : "six",
                      row.kaime == 0 ? "favourite" : "longshot", row.jiku + 1)
            << row.waku << row.kaime << row.jiku << row.partners;
}

void TestEngine::answersEverySelection()
{
    QFETCH(int, waku);
    QFETCH(int, kaime);
    QFETCH(int, jiku);
    QFETCH(QList<int>, expected);

    DialResult result = untouched();
    // A return of 0 means the selection was accepted and the slots were written.
    QCOMPARE(DialSelect(result, waku, kaime, jiku), std::uint8_t{0});
    const QList<int> got{result.slots[0], result.slots[1], result.slots[2], result.slots[3]};
    QCOMPARE(got, expected);

    // The same inputs always give the same answer.
    DialResult again = untouched();
    DialSelect(again, waku, kaime, jiku);
    QCOMPARE(again.slots, result.slots);

    // No partner is the axis, and the partners are distinct.
    const int partners = waku == 0 ? 4 : 3;
    std::set<int> seen;
    for (int k = 0; k < partners; ++k) {
        // The axis is compared as jiku + 1 because partners are one-based; in row {0, 0, 2, {2, 1,
        // 5, 8}} the axis is bracket 3, and no partner is 3.
        QVERIFY2(expected[k] != jiku + 1, "a partner is the axis bracket");
        seen.insert(expected[k]);
    }
    // The set drops duplicates, so its size equals the partner count only when every partner is
    // distinct.
    QCOMPARE(int(seen.size()), partners);
}

void TestEngine::rejectsOutOfRangeInputWithoutWriting_data()
{
    QTest::addColumn<int>("waku");
    QTest::addColumn<int>("kaime");
    QTest::addColumn<int>("jiku");

    // Every row lies just outside, or at an extreme of, the accepted ranges: system 0..1, style
    // 0..1, and axis 0..7 for eight brackets or 0..5 for six.
    QTest::newRow("system 2") << 2 << 0 << 0;
    QTest::newRow("system -1") << -1 << 0 << 0;
    QTest::newRow("system INT32_MIN") << INT32_MIN << 0 << 0;
    QTest::newRow("system INT32_MAX") << INT32_MAX << 0 << 0;
    QTest::newRow("eight, axis 8") << 0 << 0 << 8;
    QTest::newRow("eight, axis -1") << 0 << 0 << -1;
    QTest::newRow("eight, axis INT32_MIN") << 0 << 1 << INT32_MIN;
    QTest::newRow("six, axis 6") << 1 << 0 << 6;
    QTest::newRow("six, axis 7") << 1 << 0 << 7;
    QTest::newRow("six, axis -1") << 1 << 1 << -1;
    QTest::newRow("six, axis INT32_MAX") << 1 << 0 << INT32_MAX;
    QTest::newRow("eight, style 2") << 0 << 2 << 0;
    QTest::newRow("eight, style -1") << 0 << -1 << 3;
    QTest::newRow("six, style 2") << 1 << 2 << 5;
    QTest::newRow("six, style -1") << 1 << -1 << 0;
    QTest::newRow("six, style INT32_MIN") << 1 << INT32_MIN << 0;
}

void TestEngine::rejectsOutOfRangeInputWithoutWriting()
{
    QFETCH(int, waku);
    QFETCH(int, kaime);
    QFETCH(int, jiku);

    DialResult result = untouched();
    // A return of 1 marks rejected input, and every slot must still hold the sentinel.
    QCOMPARE(DialSelect(result, waku, kaime, jiku), std::uint8_t{1});
    QCOMPARE(result.slots, untouched().slots);
}

// The first call writes 8 into slot 3, and the six-bracket call then writes only slots 0..2, so
// that 8 survives beside {3, 2, 4}.
void TestEngine::sixBracketCallLeavesSlotThreeFromEarlierCall()
{
    DialResult result{{0, 0, 0, 0}};
    QCOMPARE(DialSelect(result, 0, 0, 2), std::uint8_t{0});
    QCOMPARE(result.slots, (std::array<std::int32_t, 4>{2, 1, 5, 8}));
    QCOMPARE(DialSelect(result, 1, 0, 0), std::uint8_t{0});
    QCOMPARE(result.slots, (std::array<std::int32_t, 4>{3, 2, 4, 8}));
}

// For each system, style and slot, the values across all axes must cover 1..n once each; for
// example, eight-bracket favourite slot 0 gives 4, 8, 2, 3, 6, 7, 1, 5.
void TestEngine::eachSlotOverAllAxesIsAPermutationOfTheBrackets()
{
    for (int waku = 0; waku <= 1; ++waku) {
        const int n = waku == 0 ? 8 : 6;
        const int partners = waku == 0 ? 4 : 3;
        for (int kaime = 0; kaime <= 1; ++kaime) {
            for (int slot = 0; slot < partners; ++slot) {
                std::set<int> column;
                for (int jiku = 0; jiku < n; ++jiku) {
                    DialResult result = untouched();
                    QCOMPARE(DialSelect(result, waku, kaime, jiku), std::uint8_t{0});
                    const int v = result.slots[std::size_t(slot)];
                    QVERIFY(v >= 1 && v <= n);
                    column.insert(v);
                }
                QVERIFY2(int(column.size()) == n,
                         qPrintable(QString("system %1 style %2 slot %3 repeats a bracket")
                                        .arg(waku)
                                        .arg(kaime)
                                        .arg(slot)));
            }
        }
    }
}

// No QApplication is created, since DialSelect needs no GUI or event loop.
QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
