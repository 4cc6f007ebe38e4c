// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A plain Qt program that prints the lightness (0 to 255) of the window colour that the desktop's
// platform theme gives it: the control that shows a theme reaches programs on this machine.

#include <QApplication>
#include <QPalette>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::printf("%d\n", QApplication::palette().color(QPalette::Window).lightness());
    return 0;
}
