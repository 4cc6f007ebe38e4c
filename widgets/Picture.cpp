// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include <QPainter>

#include <utility>

Picture::Picture(ClientArea* area) : GraphicControl(area) {}

void Picture::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    source_ = nullptr;
    update();
}

void Picture::setPixmapSource(std::function<QPixmap()> source)
{
    pixmap_ = QPixmap();
    source_ = std::move(source);
    update();
}

const QPixmap& Picture::pixmap() const
{
    if (source_) pixmap_ = std::exchange(source_, nullptr)();
    return pixmap_;
}

void Picture::paint(QPainter& painter)
{
    const QPixmap& shown = pixmap();
    if (shown.isNull()) return;
    // At its own size in device-independent pixels (the area paints without smoothing), cut to
    // the box as a widget's would be.
    const QSizeF size = shown.deviceIndependentSize().boundedTo(QSizeF(this->size()));
    painter.drawPixmap(QRectF(pos(), size), shown,
                       QRectF(QPointF(0, 0), size * shown.devicePixelRatio()));
}
