// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "accessibility/ChoiceListAccessible.h"

#include "accessibility/PredictionReadout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

ChoiceListAccessible::ChoiceListAccessible(QComboBox* box, const PredictionReadout* form)
    : QAccessibleWidget(box, QAccessible::ComboBox), form_(form)
{}

QLabel* ChoiceListAccessible::captionLabel(const QComboBox* box)
{
    if (!box->parentWidget()) return nullptr;
    for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == box) return label;
    return nullptr;
}

QString ChoiceListAccessible::caption(const QComboBox* box)
{
    const QLabel* label = captionLabel(box);
    if (!label) return QString();
    QString text = label->text();
    while (text.endsWith(u'：') || text.endsWith(u':'))
        text.chop(1);
    return text;
}

QComboBox* ChoiceListAccessible::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString ChoiceListAccessible::value() const
{
    return box()->currentText();
}

QString ChoiceListAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString head = caption(box());
        return value().isEmpty() ? head : head + u' ' + value();
    }
    case QAccessible::Value: return value();
    case QAccessible::Description: return form_ ? form_->predictionPhrase() : QString();
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State ChoiceListAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() && box()->view()->isVisible();
    state.editable = false;
    state.readOnly = true;
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
ChoiceListAccessible::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    // Qt names the role of the other object: the caption is the Label of this list.
    if (match & QAccessible::Label)
        if (QLabel* label = captionLabel(box()))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
                found.append({iface, QAccessible::Label});
    return found;
}

void* ChoiceListAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void ChoiceListAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ChoiceListAccessible::text(int startOffset, int endOffset) const
{
    return value().mid(startOffset, endOffset - startOffset);
}

int ChoiceListAccessible::characterCount() const
{
    return int(value().size());
}

QString ChoiceListAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = offset < 0 ? 0 : characterCount();
    return QString();
}
