// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A picture control, windowless: shows its pixmap unscaled at the top-left corner of its box. It
// can be moved edge by edge and shown or hidden.

#include "widgets/GraphicControl.h"

#include <QPixmap>

#include <functional>

class Picture : public GraphicControl {
    Q_OBJECT

public:
    explicit Picture(ClientArea* area);

    void setPixmap(const QPixmap& pixmap);
    // Where the pixmap comes from, asked once: when the picture is first painted or its pixmap
    // first read. A picture that is never shown costs nothing to decode.
    void setPixmapSource(std::function<QPixmap()> source);
    const QPixmap& pixmap() const;
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

private:
    void paint(QPainter& painter) override;

    mutable QPixmap pixmap_;
    mutable std::function<QPixmap()> source_;
};
