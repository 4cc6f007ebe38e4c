// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The manual built into the program, in a window of its own beside the main window: shown where
// the help file is missing or the platform cannot open it. It never blocks the main window,
// closes with Escape or its button, and keeps one fixed light look on every desktop.

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

class ManualWindow : public QWidget {
    Q_OBJECT

public:
    enum class Missing { NotFound, NotOpened };

    explicit ManualWindow(QWidget* parent = nullptr);

    // The line above the manual that says why it is shown instead of the help file.
    void setMissingFile(const QString& helpFile, Missing why);
    // Shows the window, or brings it back to the front, with the keyboard in the manual.
    void present();

    QLabel* notice() const { return notice_; }
    QTextBrowser* browser() const { return browser_; }
    QPushButton* closeButton() const { return close_; }

    // The manual itself, as rich text (HTML).
    static QString manualText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* notice_;
    QTextBrowser* browser_;
    QPushButton* close_;
    bool placed_ = false;
};
