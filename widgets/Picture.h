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

#include <functional>

class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent);

    void setPixmap(const QPixmap& pixmap);
    // Where the pixmap comes from, asked once: when the picture is first painted or its pixmap
    // first read. A picture that is never shown costs nothing to decode.
    void setPixmapSource(std::function<QPixmap()> source);
    const QPixmap& pixmap() const;
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintBox();

    mutable QPixmap pixmap_;
    mutable std::function<QPixmap()> source_;
};
