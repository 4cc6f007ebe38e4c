// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/GraphicControl.h"

#include "widgets/ClientArea.h"

// The area is the QObject parent as well, so the area's destruction also deletes the control.
GraphicControl::GraphicControl(ClientArea* area) : QObject(area), area_(area)
{
    area_->add(this);
}

GraphicControl::~GraphicControl()
{
    // A null area_ means the area is going, so there is nothing to repaint or leave.
    if (!area_) return;
    // Repaints the box it covered before it leaves the area.
    update();
    area_->remove(this);
}

bool GraphicControl::isVisible() const
{
    return visible_ && area_ && area_->isVisible();
}

void GraphicControl::setGeometry(const QRect& box)
{
    if (box == geometry_) return;
    // Both boxes are repainted: the old one to clear it and the new one to draw into.
    update();
    geometry_ = box;
    update();
}

void GraphicControl::setVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    // This calls the area directly, not update(), because update() skips a hidden control and
    // would leave a just-hidden one on screen.
    if (area_) area_->invalidate(geometry_);
    Q_EMIT visibilityChanged(visible);
}

void GraphicControl::update()
{
    if (visible_ && area_) area_->invalidate(geometry_);
}
