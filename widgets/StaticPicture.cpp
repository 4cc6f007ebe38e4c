// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/StaticPicture.h"

#include <QPainter>

StaticPicture::StaticPicture(QWidget* parent) : QWidget(parent)
{
    // Takes no keyboard focus, so tabbing through the window passes over the picture.
    setFocusPolicy(Qt::NoFocus);
}

void StaticPicture::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    // Schedules a repaint so that the new pixmap shows.
    update();
}

void StaticPicture::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Sized by device-independent size, a 200×200 pixmap with ratio 2 fills 100×100 logical units
    // at its native pixels.
    painter.drawPixmap(QRectF(QPointF(0, 0), pixmap_.deviceIndependentSize()), pixmap_,
                       QRectF(pixmap_.rect()));
}
