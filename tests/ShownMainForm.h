// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A main window made anew and shown for each test function, with the message boxes written down
// while it is up (BoxRecorder): the tests that use it expect none, and fail on any.

#include "BoxRecorder.h"
#include "main/MainUnit.h"

#include <QtTest>

#include <memory>
#include <optional>

struct ShownMainForm {
    std::unique_ptr<TMainForm> form;
    std::optional<BoxRecorder> recorder;

    // For init(): a new window, shown and exposed.
    void init()
    {
        recorder.emplace();
        form = std::make_unique<TMainForm>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // For cleanup(): the window gone, and no message box shown while it was up.
    void cleanup()
    {
        form.reset();
        const QList<MessageBoxRequest> boxes =
            recorder ? recorder->boxes : QList<MessageBoxRequest>();
        recorder.reset();
        QVERIFY2(boxes.isEmpty(), qPrintable(QStringLiteral("unexpected message box: ") +
                                             (boxes.isEmpty() ? QString() : boxes.first().text)));
    }
};
