// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/ListRowDelegate.h"

#include <QPainter>
#include <QStyleOptionViewItem>

ListRowDelegate::ListRowDelegate(int rowHeight, QObject* parent)
    : QAbstractItemDelegate(parent), rowHeight_(rowHeight)
{}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    // Saves and restores the painter's pen, font and composition mode, so nothing leaks into the
    // next row.
    painter->save();
    painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // The text sits 2 pixels in from the left and is drawn on a single line at the row's top.
    const QRect textRect = option.rect.adjusted(2, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        // A dotted rectangle one pixel wide on the row's edge, in the inverse of what is under it.
        QPen dotted(Qt::white, 1, Qt::CustomDashLine);
        // Draws one pixel, then skips one.
        dotted.setDashPattern({1, 1});
        painter->setPen(dotted);
        // XOR with a white pen flips every bit of the pixel beneath, whatever its colour.
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // A 1-pixel pen draws one pixel past the rectangle's width and height. Shrinking by 1
        // keeps it inside the row: a 100×16 row gets a 99×15 rectangle covering columns 0 to 99.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The index is ignored: every row has the fixed height, at the width the view offers.
    return QSize(option.rect.width(), rowHeight_);
}
