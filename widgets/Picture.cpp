// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include "widgets/ClientArea.h"

#include <QCoreApplication>
#include <QPainter>
#include <QShowEvent>

#include <utility>

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setPixmap(const QPixmap& pixmap)
{
    // Not marked opaque although the picture covers its box: the parent then keeps no record of
    // opaque children, which a change of visibility below would leave stale. The parent's
    // background under a picture is painted over at once.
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

void Picture::setVisible(bool visible)
{
    // Qt's own way while the window is down, where it asks nothing of the window system, and for
    // a picture that is shown with its window rather than on its own (it readies it for that).
    const QWidget* parent = parentWidget();
    if (!parent || !parent->isVisible() || !testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible ? isVisible() : isHidden()) return;  // already so
    if (visible) {
        if (!testAttribute(Qt::WA_WState_Created)) create();  // a child's: no window of its own
        ensurePolished();
    }
    setAttribute(Qt::WA_WState_Hidden, !visible);
    setAttribute(Qt::WA_WState_Visible, visible);
    repaintBox();
    // The notices that Qt's way gives to the control itself. Assistive technology is told of the
    // prediction by the client area's own accessible interface, which keeps pictures out of it.
    if (visible) {
        QShowEvent shown;
        QCoreApplication::sendEvent(this, &shown);
    } else {
        QHideEvent hidden;
        QCoreApplication::sendEvent(this, &hidden);
    }
}

void Picture::repaintBox()
{
    if (auto* area = qobject_cast<ClientArea*>(parentWidget()))
        area->invalidate(geometry());
    else
        parentWidget()->update(geometry());
}

void Picture::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = pixmap();
    if (shown.isNull()) return;
    QPainter painter(this);
    // Drawn at its own size in device-independent pixels: on a dense display each picture pixel
    // becomes a block of whole device pixels, sharp and in place, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRectF(QPointF(0, 0), shown.deviceIndependentSize()), shown,
                       QRectF(shown.rect()));
}
