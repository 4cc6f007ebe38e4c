// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Every licence of what the Windows build holds is shipped with it. The parts of Qt's source
// that are third-party code (its src/3rdparty libraries, and the pieces of other projects in
// Qt's own files) are told apart in the cross-built executable by symbols of their own; for each
// one present, the portable zip must hold its licence text in licenses/<part>/ and
// THIRD-PARTY-NOTICES.txt must name it, with the sentences its licence asks for. The notice also
// says where the source of this very build is: the repository and the commit. Needs the
// Windows build (scripts/build-windows), whose unstripped executable keeps the symbols; run by
// `ctest --preset wine` with the other tests of the Windows packages.

#include "WindowsBuild.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString run(const QString& program, const QStringList& args, const QString& dir = {})
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

}  // namespace

class TestWindowsLicences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachPartPresentHasItsLicence_data();
    void eachPartPresentHasItsLicence();
    void theNoticeSaysWhereThisBuildsSourceIs();

private:
    QTemporaryDir work_;
    QString folder_, notice_, symbols_;
    QStringList sections_;
};

void TestWindowsLicences::initTestCase()
{
    const QString zip = windows::package(u"portable.zip"_s);
    const QString exe = windows::build() + u"/bin/trv3.exe"_s;
    for (const QString& file : {zip, exe})
        if (!QFileInfo::exists(file))
            QFAIL(qPrintable(file + u" is missing: make the Windows build first (make windows)"_s));
    QVERIFY(work_.isValid());
    windows::unzip(zip, work_.path());
    if (QTest::currentTestFailed()) return;
    folder_ = work_.filePath(windows::kZipFolder);
    QFile notice(folder_ + u"/THIRD-PARTY-NOTICES.txt"_s);
    QVERIFY(notice.open(QIODevice::ReadOnly));
    notice_ = QString::fromUtf8(notice.readAll()).replace(u"\r\n"_s, u"\n"_s);
    // Lines wrap where they will: the notice read as one line of words.
    notice_ = notice_.simplified();

    symbols_ = run(u"x86_64-w64-mingw32-nm"_s, {u"--defined-only"_s, exe});
    QVERIFY2(!symbols_.isEmpty(), "the executable's symbols could not be read");
    const QString headers = run(u"x86_64-w64-mingw32-objdump"_s, {u"-h"_s, exe});
    static const QRegularExpression section(u"^\\s*\\d+\\s+(\\S+)"_s, QRegularExpression::MultilineOption);
    for (auto it = section.globalMatch(headers); it.hasNext();)
        sections_ << it.next().captured(1);
    QVERIFY(sections_.contains(u".text"_s));
}

// One row a part: how the executable shows it holds it (a symbol, or a section), the licence
// folder that must then be shipped, and what the notice must say of it.
void TestWindowsLicences::eachPartPresentHasItsLicence_data()
{
    QTest::addColumn<QString>("symbol");  // a regular expression over `nm` lines; or section:<name>
    QTest::addColumn<QString>("licences");
    QTest::addColumn<QStringList>("sentences");

    QTest::newRow("zlib") << u" [Tt] (z_)?inflateInit2_$"_s << u"zlib"_s << QStringList{u"zlib"_s};
    QTest::newRow("libpng") << u" [Tt] png_create_read_struct$"_s << u"libpng"_s
                            << QStringList{u"libpng"_s};
    QTest::newRow("libjpeg") << u" [Tt] jpeg_CreateDecompress$"_s << u"libjpeg"_s
                             << QStringList{u"libjpeg-turbo"_s,
                                            u"This software is based in part on the work of the "
                                            "Independent JPEG Group."_s};
    QTest::newRow("pcre2") << u" [Tt] pcre2_compile_16$"_s << u"pcre2"_s << QStringList{u"PCRE2"_s};
    QTest::newRow("harfbuzz") << u" [Tt] hb_buffer_create$"_s << u"harfbuzz"_s
                              << QStringList{u"HarfBuzz"_s};
    QTest::newRow("freetype") << u" [Tt] FT_Init_FreeType$"_s << u"freetype"_s
                              << QStringList{u"FreeType"_s,
                                             u"Portions of this software are copyright © 2022 The "
                                             "FreeType Project (www.freetype.org). All rights "
                                             "reserved."_s};
    // Qt's anti-aliasing rasteriser, taken from FreeType: the same licence and credit.
    QTest::newRow("grayraster") << u" [Tt] qt_ft_grays_raster|gray_raster_render"_s
                                << u"freetype"_s
                                << QStringList{u"anti-aliasing rasteriser"_s,
                                               u"The FreeType Project"_s};
    QTest::newRow("double-conversion") << u"double_conversion"_s << u"double-conversion"_s
                                       << QStringList{u"double-conversion"_s};
    QTest::newRow("tinycbor") << u" [Tt] (cbor_encode_\\w+|_?cbor_value_\\w+|cbor_parser_init)$"_s << u"tinycbor"_s
                              << QStringList{u"TinyCBOR"_s};
    QTest::newRow("easing") << u"QEasingCurve"_s << u"easing"_s << QStringList{u"easing equations"_s};
    QTest::newRow("siphash") << u"siphash"_s << u"siphash"_s << QStringList{u"SipHash"_s};
    QTest::newRow("unicode") << u"QUnicodeTables"_s << u"unicode"_s
                             << QStringList{u"Unicode Character Database"_s};
    QTest::newRow("smooth scaling") << u"qSmoothScaleImage"_s << u"smooth-scaling"_s
                                    << QStringList{u"Imlib2"_s};
    QTest::newRow("x11 region") << u"miRegionOp"_s << u"x11-region"_s
                                << QStringList{u"X Consortium"_s};
    QTest::newRow("md4c") << u" [Tt] md_parse$"_s << u"md4c"_s << QStringList{u"MD4C"_s};
    QTest::newRow("blake2") << u"blake2b_init"_s << u"blake2"_s << QStringList{u"BLAKE2"_s};
    QTest::newRow("sha3") << u"(sha3|Keccak)"_s << u"sha3"_s << QStringList{u"SHA-3"_s};
    QTest::newRow("rfc6234") << u"SHA(224|256|384|512)Reset"_s << u"rfc6234"_s
                             << QStringList{u"RFC 6234"_s};
    QTest::newRow("webgradients") << u"QGradientC[12]ENS_6PresetE"_s << u"webgradients"_s
                                  << QStringList{u"WebGradients"_s};
    QTest::newRow("mime database") << u"section:.qtmimedatabase"_s << u"mime-database"_s
                                   << QStringList{u"shared MIME-info database"_s};
    // The runtime libraries of the compiler, always linked in.
    QTest::newRow("mingw-w64") << u" [Tt] (mainCRTStartup|WinMainCRTStartup)$"_s << u"mingw-w64"_s
                               << QStringList{u"MinGW-w64"_s, u"GCC Runtime Library Exception"_s};
}

void TestWindowsLicences::eachPartPresentHasItsLicence()
{
    QFETCH(QString, symbol);
    QFETCH(QString, licences);
    QFETCH(QStringList, sentences);
    const bool present =
        symbol.startsWith(u"section:"_s)
            ? sections_.contains(symbol.mid(8))
            : QRegularExpression(symbol, QRegularExpression::MultilineOption).match(symbols_).hasMatch();
    if (!present) QSKIP("not in this build");
    const QDir dir(folder_ + u"/licenses/"_s + licences);
    QVERIFY2(!dir.entryList(QDir::Files).isEmpty(),
             qPrintable(u"no licence text in licenses/"_s + licences));
    for (const QString& sentence : sentences)
        QVERIFY2(notice_.contains(sentence),
                 qPrintable(u"THIRD-PARTY-NOTICES.txt does not say \""_s + sentence + u'"'));
    QVERIFY2(notice_.contains(u"licenses/"_s + licences),
             qPrintable(u"THIRD-PARTY-NOTICES.txt does not point to licenses/"_s + licences));
}

// What the LGPL asks of a program linked with Qt: the way to relink it, with where its own source
// is, of this very build (the repository and the commit), and where Qt's is.
void TestWindowsLicences::theNoticeSaysWhereThisBuildsSourceIs()
{
    static const QRegularExpression commit(u"commit ([0-9a-f]{40})"_s);
    const auto match = commit.match(notice_);
    QVERIFY2(match.hasMatch(), "THIRD-PARTY-NOTICES.txt names no commit");
    // A commit of this repository's history (where the source is a clone: CI's is).
    if (QFileInfo::exists(QStringLiteral(TRV3_SOURCE_DIR "/.git"))) {
        QProcess ancestor;
        ancestor.setWorkingDirectory(QStringLiteral(TRV3_SOURCE_DIR));
        ancestor.start(u"git"_s, {u"merge-base"_s, u"--is-ancestor"_s, match.captured(1), u"HEAD"_s});
        QVERIFY(ancestor.waitForFinished(60000));
        QVERIFY2(ancestor.exitCode() == 0,
                 qPrintable(u"the notice names commit "_s + match.captured(1) +
                            u", which is not in this source's history"_s));
    }
    QVERIFY(notice_.contains(u"https://trv3.org/"_s));
    QVERIFY(notice_.contains(u"qt6-base 6.4.2+dfsg-10"_s));
    QVERIFY(notice_.contains(u"relink"_s));
    for (const QString& text : {u"LGPL-3.0-only.txt"_s, u"GPL-3.0-only.txt"_s})
        QVERIFY2(QFileInfo::exists(folder_ + u"/licenses/qt/"_s + text), qPrintable(text));
}

QTEST_MAIN(TestWindowsLicences)
#include "tst_windows_licences.moc"
