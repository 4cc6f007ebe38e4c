// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/ClientArea.h"

#include "widgets/GraphicControl.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Asks an area to request the repaint of the boxes gathered since the last one.
QEvent::Type repaintBoxesEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

}  // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {}

// The controls go first, while the area they belong to is still whole: they are QObject children
// and would otherwise outlive this part of it.
ClientArea::~ClientArea()
{
    for (GraphicControl* control : std::exchange(controls_, {})) {
        control->area_ = nullptr;
        delete control;
    }
}

void ClientArea::add(GraphicControl* control)
{
    controls_.push_back(control);
}

void ClientArea::remove(GraphicControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

GraphicControl* ClientArea::controlAt(const QPoint& point) const
{
    for (auto it = controls_.crbegin(); it != controls_.crend(); ++it)
        if (!(*it)->isHidden() && (*it)->geometry().contains(point)) return *it;
    return nullptr;
}

bool ClientArea::Boxes::operator==(const Boxes& other) const
{
    return count == other.count && std::equal(box.begin(), box.begin() + count, other.box.begin());
}

void ClientArea::invalidate(const QRect& box)
{
    if (box.isEmpty() || !isVisible()) return;
    for (int i = 0; i < pending_.count; ++i)
        if (pending_.box[std::size_t(i)].contains(box)) return;
    if (pending_.count == 0) QCoreApplication::postEvent(this, new QEvent(repaintBoxesEvent()));
    if (pending_.count == kMaxBoxes)  // more than a change of the window's controls makes
        pending_.box[kMaxBoxes - 1] |= box;
    else
        pending_.box[std::size_t(pending_.count++)] = box;
}

bool ClientArea::event(QEvent* event)
{
    if (event->type() != repaintBoxesEvent()) return QWidget::event(event);
    requestRepaint();
    return true;
}

void ClientArea::requestRepaint()
{
    if (pending_.count == 0) return;
    // In one order whatever the order of the changes, so that the same change finds its region.
    std::sort(pending_.box.begin(), pending_.box.begin() + pending_.count,
              [](const QRect& a, const QRect& b) {
                  return std::tuple(a.top(), a.left(), a.bottom(), a.right()) <
                         std::tuple(b.top(), b.left(), b.bottom(), b.right());
              });
    if (!(pending_ == lastBoxes_)) {
        lastBoxes_ = pending_;
        lastRegion_ = QRegion();
        for (int i = 0; i < pending_.count; ++i)
            lastRegion_ += pending_.box[std::size_t(i)];
    }
    pending_.count = 0;
    update(lastRegion_);
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Pictures at their own size in device-independent pixels: on a dense display each picture
    // pixel becomes a block of whole device pixels, sharp and in place, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Rectangle by rectangle of the region: clipped to a rectangle, pictures and frames are
    // copied whole rows at a time, where a clip of many rectangles takes them pixel span by span.
    for (const QRect& exposed : event->region()) {
        painter.setClipRect(exposed);
        for (GraphicControl* control : controls_)
            if (!control->isHidden() && exposed.intersects(control->geometry()))
                control->paint(painter);
    }
}
