// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's help viewer: an existing help file goes to the platform's own viewer; where there
// is none, or the platform cannot open it, the manual built into the program is shown instead,
// in one window that every later request brings to the front again.

#include "help/HelpFileOpener.h"
#include "help/HelpViewer.h"

#include <QPointer>

#include <memory>

class ManualWindow;

class DesktopHelpViewer : public HelpViewer {
public:
    // With the platform's own opener.
    DesktopHelpViewer();
    // With another opener, which must outlive the viewer.
    explicit DesktopHelpViewer(HelpFileOpener& opener);
    ~DesktopHelpViewer() override;
    DesktopHelpViewer(const DesktopHelpViewer&) = delete;
    DesktopHelpViewer& operator=(const DesktopHelpViewer&) = delete;

    // True where the platform opened the file; false where the manual was shown instead.
    bool helpCommand(const QString& helpFile, int command, std::uintptr_t data) override;

    // The manual's window once it has been shown, else nullptr.
    ManualWindow* manualWindow() const;

private:
    std::unique_ptr<HelpFileOpener> ownOpener_;
    HelpFileOpener* opener_;
    QPointer<ManualWindow> manual_;
};
