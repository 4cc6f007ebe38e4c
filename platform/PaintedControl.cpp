// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "PaintedControl.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class PaintedControlInterface : public QAccessibleWidget {
public:
    explicit PaintedControlInterface(PaintedControl* control) : QAccessibleWidget(control) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString& name = static_cast<const PaintedControl*>(widget())->spokenName();
            if (!name.isEmpty()) return name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (auto* control = qobject_cast<PaintedControl*>(object))
        return new PaintedControlInterface(control);
    return nullptr;
}

}  // namespace

PaintedControl::PaintedControl(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

void PaintedControl::setSpokenName(const QString& name)
{
    if (name == spokenName_) return;
    spokenName_ = name;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
