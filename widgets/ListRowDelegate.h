// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Draws the rows of a drop-down list plainly at a fixed height: the window colour and the item's
// text two pixels in from the left at the row's top; the selected row in the selection colours;
// the row with the keyboard focus with a dotted focus rectangle.

#include <QAbstractItemDelegate>

class ListRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    ListRowDelegate(int rowHeight, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};
