// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The main of a GUI test: the program's own application object (its style, palette, fonts and
// exception reporting) instead of a plain QApplication, on the offscreen platform unless told.

#include "application/Application.h"

#include <QtTest>

#define TRV3_GUI_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        /* Wine hands a Windows program no variable whose name starts with QT_: the fonts of   */  \
        /* the offscreen platform, which has no font list of its own there, come by this name. */  \
        if (const QByteArray fonts = qgetenv("TRV3_TEST_FONTDIR"); !fonts.isEmpty())               \
            qputenv("QT_QPA_FONTDIR", fonts);                                                      \
        Application app(argc, argv);                                                               \
        app.setTitle(QStringLiteral("TRV3"));                                                      \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                            \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
