// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/WindowPalette.h"

#include <QEvent>
#include <QWidget>

namespace {

// Every role of every group set, so that nothing is left for a theme to fill in.
QPalette complete(QPalette palette)
{
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            palette.setBrush(group, role, palette.brush(group, role));
        }
    }
    return palette;
}

}  // namespace

WindowPalette::WindowPalette(QObject* parent) : QObject(parent) {}

// Fusion's light colours, written out: Fusion itself turns dark when the desktop theme is dark.
const QPalette& WindowPalette::standard()
{
    static const QPalette palette = [] {
        const QColor face(239, 239, 239);
        const QColor dark = face.darker(150);
        const QColor shadow = dark.darker(135);
        const QColor mid = face.darker(130);
        const QColor disabledText(190, 190, 190);
        QPalette p(Qt::black, face, face.lighter(150), dark, mid, Qt::black, Qt::white);
        p.setBrush(QPalette::Midlight, mid.lighter(110));
        p.setBrush(QPalette::Button, face);
        p.setBrush(QPalette::Shadow, shadow);
        p.setBrush(QPalette::HighlightedText, Qt::white);
        p.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
        p.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
        p.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
        p.setBrush(QPalette::Disabled, QPalette::Base, face);
        p.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
        p.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
        p.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
        p.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
        p.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        QColor placeholder(Qt::black);
        placeholder.setAlpha(128);
        p.setBrush(QPalette::PlaceholderText, placeholder);
        return complete(p);
    }();
    return palette;
}

const QPalette& WindowPalette::white()
{
    static const QPalette palette = [] {
        QPalette p = standard();
        p.setColor(QPalette::Window, Qt::white);
        return p;
    }();
    return palette;
}

bool WindowPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->testAttribute(Qt::WA_SetPalette)) return false;  // colours of its own
    // A theme's palette for a class of widgets would win over colours that are only inherited
    // (and Qt stops handing a window's colours down at a child whose own look the same), so each
    // widget holds its window's palette itself: the one shared palette, not a copy.
    if (widget->isWindow())
        widget->setPalette(standard());
    else if (const QWidget* parent = widget->parentWidget())
        widget->setPalette(parent->palette());
    return false;
}
