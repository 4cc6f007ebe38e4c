// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A picture control: shows its pixmap unscaled at the top-left corner. It can be moved edge by
// edge and shown or hidden; it never takes the focus.
//
// Shown or hidden while its window is up, it is what such a control is on a desktop where the
// parent paints it: its flag changes and its box is repainted by the parent. QWidget's own way
// would, for every picture shown, ask the window system where the mouse pointer is, to send
// enter and leave events (a blocking round trip to an X server, as slow as the network to it),
// and queue layout and update requests on the heap. A picture takes no input and lays nothing
// out, so it needs none of that.

#include <QPixmap>
#include <QWidget>

class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintBox();

    QPixmap pixmap_;
};
