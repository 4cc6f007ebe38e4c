// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What assistive technology reads of one of the main window's three lists: a combo box named by
// its caption and its value ("枠制選択 ８枠"), labelled by the caption beside it, described by
// the prediction on show, and offering its value as text, where a screen reader looks for the
// value of a combo box that lists no children.

#include <QAccessibleWidget>

class QComboBox;
class PredictionReadout;
class QLabel;

class ChoiceListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ChoiceListAccessible(QComboBox* box, const PredictionReadout* form);

    // The caption of a list without its closing colon: "枠制選択".
    static QString caption(const QComboBox* box);
    // The label beside a list whose buddy the list is, or nullptr.
    static QLabel* captionLabel(const QComboBox* box);

    QAccessible::Role role() const override { return QAccessible::ComboBox; }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The value, read only.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox* box() const;
    QString value() const;

    const PredictionReadout* form_;
};
