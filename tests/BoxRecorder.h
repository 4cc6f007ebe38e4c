// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Takes the program's message boxes in hand for as long as it lives and writes each one down,
// so that no modal box ever blocks a test and every box can be checked.

#include "widgets/MessageBox.h"

#include <QList>

struct BoxRecorder {
    QList<MessageBoxRequest> boxes;

    BoxRecorder()
    {
        MessageBox::setPresenter([this](const MessageBoxRequest& box) { boxes.append(box); });
    }
    ~BoxRecorder() { MessageBox::setPresenter({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
};
