// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The cross-built Windows tree whose packages (dist/) and probes (tests/) the tests of the
// Windows build read, and its portable zip unpacked as a user unpacks it.

#include "version/Version.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QtTest>

namespace windows {

inline const QString kVersion = QLatin1String(Version::kText);
// The one folder the portable zip holds.
inline const QString kZipFolder = QStringLiteral("TRV3-") + kVersion;

// Where the wine test preset points, else the one beside the sources.
inline QString build()
{
    const QString set = qEnvironmentVariable("TRV3_WINDOWS_BUILD");
    return set.isEmpty() ? QStringLiteral(TRV3_SOURCE_DIR "/build-windows") : set;
}

// A package of this version: "portable.zip" or "setup.exe".
inline QString package(const QString& kind)
{
    return build() + QStringLiteral("/dist/TRV3-%1-%2").arg(kVersion, kind);
}

// Unpacks `zip` into `folder`, which must exist; a failure fails the calling test function
// (QTest::currentTestFailed()).
inline void unzip(const QString& zip, const QString& folder)
{
    QProcess unzip;
    unzip.setWorkingDirectory(folder);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), zip});
    QVERIFY(unzip.waitForFinished(60000));
    QCOMPARE(unzip.exitCode(), 0);
}

}  // namespace windows
