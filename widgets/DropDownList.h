// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A pick-only drop-down list with the keys of a classic desktop. On the closed box Left and Right
// step like Up and Down, Page Up and Page Down jump a page of rows, and Space opens nothing. In the
// open list every key that moves the highlighted row picks that row at once, and Tab or Shift+Tab
// closes the list and moves the focus on. The pointer moving over the open list picks nothing; a
// click does. Each pick is reported once through activated(), which a change made in code never
// raises.

#include <QComboBox>

class DropDownList : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row a navigation key leads to from `row` (-1 when none is selected yet), or -1 when the
    // key does not navigate.
    int rowAfter(int row, const QKeyEvent& key) const;
    // Makes `row` the selection and reports it as the user's pick.
    void pick(int row);
    bool openListKey(QKeyEvent& key);
};
