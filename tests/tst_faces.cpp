// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The faces the windows ask for, found among the faces a system lists: a Japanese Windows lists
// the Gothic faces under their Japanese names, any other Windows under their English names only,
// Debian under neither (it has IPA's Gothic faces and URW's Century-like C059 in their place).
// The lists are given, so each system's case is checked on any platform.

#include "TestMain.h"

using namespace Qt::StringLiterals;

class TestFaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachFaceResolvesToWhatTheSystemLists_data();
    void eachFaceResolvesToWhatTheSystemLists();
};

void TestFaces::eachFaceResolvesToWhatTheSystemLists_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("resolved");

    const QStringList japaneseWindows{u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s, u"MS UI Gothic"_s,
                                      u"Century"_s, u"Yu Gothic"_s, u"Tahoma"_s};
    const QStringList englishWindows{u"MS Gothic"_s, u"MS PGothic"_s, u"MS UI Gothic"_s,
                                     u"Segoe UI"_s, u"Tahoma"_s};
    const QStringList debian{u"IPAGothic"_s, u"IPAPGothic"_s, u"C059"_s, u"DejaVu Sans"_s};
    const QStringList bare{u"Tahoma"_s};

    QTest::newRow("Gothic, Japanese Windows") << u"ＭＳ ゴシック"_s << japaneseWindows << u"ＭＳ ゴシック"_s;
    QTest::newRow("P Gothic, Japanese Windows") << u"ＭＳ Ｐゴシック"_s << japaneseWindows << u"ＭＳ Ｐゴシック"_s;
    QTest::newRow("UI Gothic, Japanese Windows") << u"MS UI Gothic"_s << japaneseWindows << u"MS UI Gothic"_s;
    QTest::newRow("Century, with Office") << u"Century"_s << japaneseWindows << u"Century"_s;
    QTest::newRow("Gothic, English Windows") << u"ＭＳ ゴシック"_s << englishWindows << u"MS Gothic"_s;
    QTest::newRow("P Gothic, English Windows") << u"ＭＳ Ｐゴシック"_s << englishWindows << u"MS PGothic"_s;
    QTest::newRow("UI Gothic, English Windows") << u"MS UI Gothic"_s << englishWindows << u"MS UI Gothic"_s;
    QTest::newRow("names in another case") << u"ＭＳ ゴシック"_s << QStringList{u"ms gothic"_s} << u"ms gothic"_s;
    QTest::newRow("Gothic, Debian") << u"ＭＳ ゴシック"_s << debian << u"IPAGothic"_s;
    QTest::newRow("P Gothic, Debian") << u"ＭＳ Ｐゴシック"_s << debian << u"IPAPGothic"_s;
    QTest::newRow("UI Gothic, Debian") << u"MS UI Gothic"_s << debian << u"IPAPGothic"_s;
    QTest::newRow("Century, Debian") << u"Century"_s << debian << u"C059"_s;
    // Nothing of it listed: the name asked for, for the platform's own fallback to answer.
    QTest::newRow("Gothic, none") << u"ＭＳ ゴシック"_s << bare << u"ＭＳ ゴシック"_s;
    QTest::newRow("Century, none") << u"Century"_s << englishWindows << u"Century"_s;
}

void TestFaces::eachFaceResolvesToWhatTheSystemLists()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, listed);
    QFETCH(QString, resolved);
    QCOMPARE(Application::installedFace(asked, listed), resolved);
}

TRV3_GUI_TEST_MAIN(TestFaces)
#include "tst_faces.moc"
