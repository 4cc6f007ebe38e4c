// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/MessageBox.h"

#include <QApplication>

namespace {

MessageBox::Presenter& presenter()
{
    // There is one presenter for the whole program, made on first use and empty until set.
    static MessageBox::Presenter current;
    return current;
}

void showModal(const MessageBoxRequest& request)
{
    // Parented to the active window, or to none when no window is active, with OK as the only
    // button.
    QMessageBox box(request.icon, request.caption, request.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

void MessageBox::show(const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    const MessageBoxRequest request{text, caption, icon};
    // A non-empty presenter takes the request instead of the modal box.
    if (presenter())
        presenter()(request);
    else
        showModal(request);
}

MessageBox::Presenter MessageBox::setPresenter(Presenter replacement)
{
    // The old presenter is moved out before the new one goes in, so the caller can restore it
    // later.
    Presenter previous = std::move(presenter());
    presenter() = std::move(replacement);
    return previous;
}
