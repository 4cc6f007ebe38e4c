// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What assistive technology reads of the About window: a dialog whose description holds all it
// says (product, edition, notice, version), so that a screen reader speaks it whole when the
// window opens; its children are the named logo, the three lines of text and OK.

#include "accessibility/ListedChildrenAccessible.h"

class TAboutForm;
class VirtualAccessible;

class AboutAccessible : public ListedChildrenAccessible {
public:
    explicit AboutAccessible(TAboutForm* form);
    ~AboutAccessible() override;

    // What the logo says, its accessible name.
    static QString logoName();
    // Lets assistive technology ask About windows for this interface.
    static void install();

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TAboutForm* form() const;
    QList<QAccessibleInterface*> children() const override;

    VirtualAccessible* logo_ = nullptr;  // owned by Qt's register of interfaces
    QAccessible::Id logoId_ = 0;
};
