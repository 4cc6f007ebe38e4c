// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QKeyEvent>

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    // The open list's keys reach its view first; the box's own handling of them comes after ours.
    view()->installEventFilter(this);
}

int DropDownList::rowAfter(int row, const QKeyEvent& key) const
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return -1;
    // A page is the rows the open list shows at once, less the one that stays in sight.
    const int page = std::max(1, std::min(maxVisibleItems(), count()) - 1);
    const int last = count() - 1;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: return std::max(0, row - 1);
    case Qt::Key_Down:
    case Qt::Key_Right: return std::min(last, row + 1);
    case Qt::Key_PageUp: return std::max(0, row - page);
    case Qt::Key_PageDown: return std::min(last, row + page);
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return last;
    default: return -1;
    }
}

void DropDownList::pick(int row)
{
    setCurrentIndex(row);
    // The open list's highlight follows at once. A closed list's view is left alone: opening
    // moves its highlight to the pick, and that move is what tells a screen reader which row
    // has the focus.
    if (view()->isVisible())
        view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
    Q_EMIT activated(row);
    Q_EMIT textActivated(itemText(row));
}

void DropDownList::keyPressEvent(QKeyEvent* event)
{
    if (count() > 0) {
        const int row = rowAfter(currentIndex(), *event);
        if (row >= 0) {
            // A key that leads nowhere new (the first row and Up, say) picks nothing.
            if (row != currentIndex()) pick(row);
            event->accept();
            return;
        }
    }
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (alt && event->key() == Qt::Key_Up) {  // Alt with either arrow opens the list
        showPopup();
        return;
    }
    if (event->key() == Qt::Key_Space && !isEditable()) {
        event->accept();  // a pick-only list has no use for Space
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyEvent =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (keyEvent && watched == view() && view()->isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The box's own list would take Return as a pick already at this stage, a second one.
        if (event->type() == QEvent::ShortcutOverride &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            key->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) return openListKey(*key);
    }
    return QComboBox::eventFilter(watched, event);
}

// Keys in the open list: a move of the highlighted row is a pick; Return picks the highlighted
// row where the pointer moved it, and only then, as F4 and Alt with an arrow do when they close the
// list; Tab keeps the pick and goes on to the next box.
bool DropDownList::openListKey(QKeyEvent& key)
{
    const int highlighted = view()->currentIndex().row();
    const int row = rowAfter(highlighted, key);
    if (row >= 0) {
        if (row != currentIndex()) pick(row);
        view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
        return true;
    }
    const bool alt = key.modifiers() & Qt::AltModifier;
    const bool closes =
        key.key() == Qt::Key_F4 || (alt && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down));
    switch (closes ? Qt::Key_Return : key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        hidePopup();
        if (highlighted >= 0 && highlighted != currentIndex()) pick(highlighted);
        if (key.key() == Qt::Key_Tab) focusNextPrevChild(true);
        if (key.key() == Qt::Key_Backtab) focusNextPrevChild(false);
        return true;
    }
    default: return false;
    }
}
