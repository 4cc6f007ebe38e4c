// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The accessible interface of a widget whose children, as assistive technology sees them, are a
// list that the widget chooses (its own widgets in reading order, painted things, announcements)
// rather than its child widgets. Subclasses give the list; counting and finding follow from it.

#include <QAccessibleWidget>
#include <QList>

class ListedChildrenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    virtual QList<QAccessibleInterface*> children() const = 0;
};
