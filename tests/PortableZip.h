// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The portable zip of the Windows build as a Windows user has it: unpacked into a folder whose
// name has a space and Japanese in it, and trv3.exe started from another folder, under Wine in a
// prefix of its own. Shared by the test cases that use the unpacked program.

#include "WineSession.h"

#include <memory>

class PortableZip {
public:
    // For initTestCase: Wine, the zip and the given probes there, then the zip unpacked and a
    // prefix made. False, with the test failed, where that could not be done.
    bool setUp(const QStringList& probes)
    {
        const QString zip = windows::package(QStringLiteral("portable.zip"));
        QStringList needed{zip};
        for (const QString& name : probes)
            needed << wine::probe(name);
        if (!wine::requireWine(needed)) return false;
        unpack(zip);
        if (QTest::currentTestFailed()) return false;
        prefix_ = std::make_unique<wine::Prefix>();
        return true;
    }

    // For cleanupTestCase: the prefix's server and programs ended, and the prefix gone.
    void tearDown() { prefix_.reset(); }

    wine::Prefix& prefix() const { return *prefix_; }
    // The folder the zip holds, where it was unpacked.
    const QString& folder() const { return unpacked_; }
    const QString& executable() const { return executable_; }
    QString pathInWork(const QString& name) const { return work_.filePath(name); }

    // The program, started from a folder of its own, not the program's.
    std::unique_ptr<wine::Program> start(const QStringList& environment = {}) const
    {
        return std::make_unique<wine::Program>(*prefix_, QStringList{executable_}, elsewhere_,
                                               environment);
    }

    // Alt+F4 on the main window, as the last thing a test does with the program.
    void quit(wine::Program& program) const
    {
        activate();
        program.keys({"alt+F4"});
        QCOMPARE(program.waitForExit(), 0);
    }

    // The main window in the foreground, where another of the program's windows is, as a click
    // on it would bring it under a window manager. On a bare X server Wine leaves activation by
    // a click to the manager that is not there, and the X input focus never left the main
    // window's X window, so Windows is asked directly (SetForegroundWindow, by winprobe).
    void activate() const
    {
        const auto mainInFront = [](const wine::Desktop& d) {
            return d.titled(x11::kMainTitle).value(0).foreground;
        };
        const wine::Desktop now = prefix_->desktop();
        if (mainInFront(now)) return;
        const wine::Run focused =
            prefix_->run({wine::probe(QStringLiteral("winprobe.exe")), QStringLiteral("focus"),
                          wine::hex(now.titled(x11::kMainTitle).value(0).hwnd)});
        QCOMPARE(focused.exitCode, 0);
        QVERIFY2(mainInFront(prefix_->waitForDesktop(mainInFront)),
                 "the main window did not come to the foreground");
    }

private:
    void unpack(const QString& zip)
    {
        QVERIFY(work_.isValid());
        const QString target = work_.filePath(QStringLiteral("ダウンロード 済み"));
        QVERIFY(QDir().mkpath(target));
        windows::unzip(zip, target);
        if (QTest::currentTestFailed()) return;
        // One folder, with the program, its licence and the notices of what is linked into it.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{windows::kZipFolder});
        unpacked_ = target + u'/' + windows::kZipFolder;
        QCOMPARE(
            QDir(unpacked_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{QStringLiteral("LICENSE.txt"), QStringLiteral("THIRD-PARTY-NOTICES.txt"),
                         QStringLiteral("licenses"), QStringLiteral("trv3.exe")}));
        executable_ = unpacked_ + QStringLiteral("/trv3.exe");
        elsewhere_ = work_.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere_));
    }

    std::unique_ptr<wine::Prefix> prefix_;
    QTemporaryDir work_;
    QString unpacked_;
    QString executable_;
    QString elsewhere_;  // the working folder the program is started from
};
