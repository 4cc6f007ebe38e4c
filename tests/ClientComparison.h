// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The Windows build's main window held to the Linux build's, pixel for pixel, in one state: the
// same everywhere but where each platform draws text with its own rasteriser, where the text
// must stand in the same place. For the tests under Wine (tst_wine_portable).

#include "X11Session.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace compare {

using namespace Qt::StringLiterals;
using x11::rectText;

// The text that Windows draws with GDI, and Linux with FreeType, in the same faces: the three
// captions and what the three closed lists show. The captions' boxes are the labels' own; a
// list's text stands in the edit field of the style's box (inside its 2-pixel frame, left of the
// 19-pixel arrow button), and so the frame and the arrow are compared with everything else.
struct TextBox {
    QString what;
    QRect box;  // in the client area below the menu bar
};

QRect editField(const QRect& combo)
{
    return QRect(combo.x() + 2, combo.y() + 2, combo.width() - 19 - 4, combo.height() - 4);
}

const QList<TextBox>& textBoxes()
{
    static const QList<TextBox> boxes = {
        {u"caption 枠制選択"_s, QRect(196, 14, 80, 15)},
        {u"caption 買目選択"_s, QRect(196, 43, 80, 15)},
        {u"caption 軸枠選択"_s, QRect(196, 72, 80, 15)},
        {u"bracket-system list"_s, editField(QRect(280, 10, 64, 23))},
        {u"bet-style list"_s, editField(QRect(280, 39, 64, 21))},
        {u"axis list"_s, editField(QRect(280, 69, 64, 21))},
    };
    return boxes;
}

// Where the text's ink is in `box`: the dark pixels.
QRect inkIn(const QImage& image, const QRect& box)
{
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The Windows build's client area against the Linux build's, in one state: equal pixel for
// pixel outside the text boxes; inside each, the text where the Linux text is. Says what differs;
// empty when nothing does. `report` gets how many pixels differ inside each text box.
QString compareClients(const QImage& windows, const QImage& linux, QStringList& report)
{
    if (windows.size() != linux.size())
        return u"the client areas differ in size: Windows %1x%2, Linux %3x%4"_s.arg(windows.width())
            .arg(windows.height())
            .arg(linux.width())
            .arg(linux.height());
    QList<int> inside(textBoxes().size(), 0);
    int outside = 0;
    QRect span;
    QPoint first(-1, -1);
    for (int y = 0; y < windows.height(); ++y)
        for (int x = 0; x < windows.width(); ++x) {
            if (windows.pixel(x, y) == linux.pixel(x, y)) continue;
            int box = 0;
            while (box < textBoxes().size() && !textBoxes()[box].box.contains(x, y))
                ++box;
            if (box < textBoxes().size()) {
                ++inside[box];
                continue;
            }
            ++outside;
            span |= QRect(x, y, 1, 1);
            if (first.x() < 0) first = QPoint(x, y);
        }
    QStringList problems;
    if (outside > 0)
        problems << u"%1 pixels differ outside the text, within %2; the first at (%3,%4): "
                    "Windows %5, Linux %6"_s.arg(outside)
                        .arg(rectText(span))
                        .arg(first.x())
                        .arg(first.y())
                        .arg(x11::colourName(windows.pixel(first)),
                             x11::colourName(linux.pixel(first)));
    for (int i = 0; i < textBoxes().size(); ++i) {
        const TextBox& text = textBoxes()[i];
        const QRect onWindows = inkIn(windows, text.box), onLinux = inkIn(linux, text.box);
        report << u"%1: %2 of %3 pixels differ; ink %4 (Windows), %5 (Linux)"_s.arg(text.what)
                      .arg(inside[i])
                      .arg(text.box.width() * text.box.height())
                      .arg(rectText(onWindows), rectText(onLinux));
        // The text stands where the Linux build's does: it starts at the same column and on the
        // same rows, give or take the pixel by which two rasterisers may round a glyph's edge,
        // and it ends inside its box, not cut off by it. GDI sets the glyphs wider apart, so
        // where it ends is the face's business.
        const bool placed = !onWindows.isEmpty() && !onLinux.isEmpty() &&
                            std::abs(onWindows.left() - onLinux.left()) <= 1 &&
                            std::abs(onWindows.top() - onLinux.top()) <= 1 &&
                            std::abs(onWindows.bottom() - onLinux.bottom()) <= 1;
        if (!placed)
            problems << u"the %1's text is not where the Linux build draws it: ink %2 on "
                        "Windows, %3 on Linux"_s.arg(text.what, rectText(onWindows),
                                                     rectText(onLinux));
        else if (onWindows.right() >= text.box.right())
            problems << u"the %1's text runs to the edge of its box %2 on Windows: ink %3"_s.arg(
                text.what, rectText(text.box), rectText(onWindows));
    }
    return problems.join(u"; "_s);
}

// Keeps both pictures of a state that differs, for a person to look at; where they went.
QString keepForInspection(const QString& state, const QImage& windows, const QImage& linux)
{
    QTemporaryDir dir(QDir::tempPath() + u"/tst_wine_portable-XXXXXX"_s);
    dir.setAutoRemove(false);
    windows.save(dir.filePath(state + u"-windows.png"_s));
    linux.save(dir.filePath(state + u"-linux.png"_s));
    return dir.path();
}

}  // namespace compare
