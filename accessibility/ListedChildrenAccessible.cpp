// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "accessibility/ListedChildrenAccessible.h"

int ListedChildrenAccessible::childCount() const
{
    return int(children().size());
}

QAccessibleInterface* ListedChildrenAccessible::child(int index) const
{
    return children().value(index);
}

int ListedChildrenAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
}
