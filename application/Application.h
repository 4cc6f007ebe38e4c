// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The application object: its title, its help file and help viewer, the windows it owns, and the
// reporting of exceptions that escape an event handler while the event loop runs (the error box,
// the rest of that handler skipped, the loop going on).

#include "help/HelpViewer.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();
    // The family itself where installed, else the first installed stand-in for it.
    static QString installedFace(const QString& family);
    // The same among the given families.
    static QString installedFace(const QString& family, const QStringList& installed);

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& helpFile() const { return helpFile_; }
    void setHelpFile(const QString& helpFile) { helpFile_ = helpFile; }

    // The viewer that help requests go to; nullptr restores the desktop's own. Not owned.
    void setHelpViewer(HelpViewer* viewer);
    bool helpCommand(int command, std::uintptr_t data);

    // Creates a window owned by the application; the first one created is the main window.
    template <typename Form> Form* createForm()
    {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        forms_.push_back(std::move(form));
        if (!mainForm_) mainForm_ = raw;
        return raw;
    }
    QWidget* mainForm() const { return mainForm_; }

    // Shows the main window and runs the event loop until it has closed.
    void run();

    // The error box for an exception: its message, the title as caption, an error icon, OK.
    void showException(const QString& message);
    // Reports the exception being handled; call it only from a catch block.
    void reportCurrentException();

    // Runs a handler; an exception escaping it is reported and goes no further.
    template <typename Handler> void guard(Handler&& handler) noexcept
    {
        try {
            handler();
        } catch (...) {
            reportCurrentException();
        }
    }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title_;
    QString helpFile_;
    std::unique_ptr<HelpViewer> desktopViewer_;
    HelpViewer* viewer_ = nullptr;
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
};

// Runs handlers of a widget through the application's guard, also where no Application exists
// (a test's plain QApplication): there the exception goes on as usual.
template <typename Handler> void guarded(Handler&& handler)
{
    if (Application* app = Application::instance())
        app->guard(std::forward<Handler>(handler));
    else
        handler();
}
