// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "accessibility/VirtualAccessible.h"

VirtualAccessible::VirtualAccessible(QAccessibleInterface* container, QAccessible::Role role,
                                     std::function<QRect()> area)
    : container_(container), role_(role), area_(std::move(area))
{}

QAccessible::Id VirtualAccessible::adopt(VirtualAccessible* leaf)
{
    return QAccessible::registerAccessibleInterface(leaf);
}

// By id alone: the leaf itself may be gone already.
void VirtualAccessible::release(QAccessible::Id id)
{
    if (id && QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
}

QWindow* VirtualAccessible::window() const
{
    return container_ ? container_->window() : nullptr;
}

QString VirtualAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return name_;
    case QAccessible::Description: return description_;
    default: return QString();
    }
}

QRect VirtualAccessible::rect() const
{
    return hidden_ || !area_ ? QRect() : area_();
}

QAccessible::State VirtualAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = hidden_;
    state.offscreen = hidden_;
    return state;
}
