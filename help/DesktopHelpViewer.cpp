// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "help/DesktopHelpViewer.h"

#include "help/ManualWindow.h"
#include "help/SystemHelpOpener.h"

#include <QFileInfo>

DesktopHelpViewer::DesktopHelpViewer()
    : ownOpener_(std::make_unique<SystemHelpOpener>()), opener_(ownOpener_.get())
{}

DesktopHelpViewer::DesktopHelpViewer(HelpFileOpener& opener) : opener_(&opener) {}

DesktopHelpViewer::~DesktopHelpViewer()
{
    delete manual_.data();
}

ManualWindow* DesktopHelpViewer::manualWindow() const
{
    return manual_;
}

bool DesktopHelpViewer::helpCommand(const QString& helpFile, int command, std::uintptr_t data)
{
    // A missing file is not handed over at all: the desktop's opener would fail on it unseen.
    const bool exists = QFileInfo(helpFile).isFile();
    if (exists && opener_->open(helpFile, command, data)) return true;

    if (!manual_) manual_ = new ManualWindow;
    manual_->setMissingFile(helpFile, exists ? ManualWindow::Missing::NotOpened
                                             : ManualWindow::Missing::NotFound);
    manual_->present();
    return false;
}
