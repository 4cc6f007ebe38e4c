// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Modal message boxes with one OK button. Every box of the program goes through here, so a test
// can take the boxes in hand (and see them) without a modal loop blocking it.

#include <QMessageBox>
#include <QString>

#include <functional>

struct MessageBoxRequest {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class MessageBox {
public:
    using Presenter = std::function<void(const MessageBoxRequest&)>;

    // Shows the box and returns when it has been closed.
    static void show(const QString& text, const QString& caption, QMessageBox::Icon icon);

    // Replaces the way boxes are shown; an empty presenter restores the real modal box.
    // Returns the one that was in place.
    static Presenter setPresenter(Presenter presenter);
};
