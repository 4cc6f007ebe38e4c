// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "Picture.h"

#include <QPainter>

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    // Opaque only where the picture covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !pixmap_.hasAlphaChannel() && pixmap_.deviceIndependentSize().toSize() == size());
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    // Drawn at its own size in device-independent pixels: on a dense display each picture pixel
    // becomes a block of whole device pixels, sharp and in place, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRectF(QPointF(0, 0), pixmap_.deviceIndependentSize()), pixmap_,
                       QRectF(pixmap_.rect()));
}
