// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "application/Application.h"

#include "help/DesktopHelpViewer.h"
#include "widgets/DesktopStyle.h"
#include "widgets/MenuBarKeys.h"
#include "widgets/MessageBox.h"
#include "widgets/WindowPalette.h"

#include <QFont>
#include <QFontDatabase>

#include <exception>

namespace {

// The faces the windows ask for, and what takes their place where a face is not listed under that
// name: first the same face under its English name, as a Windows that is not Japanese lists the
// Gothic faces (Qt lists a face by the name Windows enumerates, and adds the English one only to
// a localised name, not the other way round); then the faces Debian ships, Japanese Gothic of the
// same metrics and a Century-like serif.
void substituteFonts()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), {QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QStringLiteral("Century"), {QStringLiteral("C059")});
}

// Windows on an X server are painted through the connection, not through memory shared with
// the server: with shared memory Qt waits for the server's answer (a round trip) before it paints
// again over an area that it has just handed over, which every pick does. The few pictures that
// a pick changes cost less to send; a display on another host shares no memory anyway.
// The setting is made only while the connection is opened, so that the help viewer and any
// other program started from here get the environment that this one was given.
bool sharedMemoryOffForConnection = false;

int& beforeWindowSystem(int& argc)
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
        sharedMemoryOffForConnection = true;
    }
    return argc;
}

}  // namespace

QString Application::installedFace(const QString& family)
{
    // Asking for a family that is not installed costs a search of every font for fallbacks.
    return installedFace(family, QFontDatabase::families());
}

QString Application::installedFace(const QString& family, const QStringList& installed)
{
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
    for (const QString& standIn : QFont::substitutes(family))
        for (const QString& name : installed)
            if (name.compare(standIn, Qt::CaseInsensitive) == 0) return name;
    return family;
}

Application::Application(int& argc, char** argv)
    : QApplication(beforeWindowSystem(argc), argv),
      desktopViewer_(std::make_unique<DesktopHelpViewer>()), viewer_(desktopViewer_.get())
{
    if (sharedMemoryOffForConnection) qunsetenv("QT_XCB_NO_MITSHM");
    substituteFonts();
    // One style and palette everywhere, so that the windows look the same on every desktop.
    setStyle(new DesktopStyle);
    setPalette(WindowPalette::standard());
    installEventFilter(new WindowPalette(this));
    QFont font(installedFace(QStringLiteral("MS UI Gothic")));
    font.setPixelSize(12);
    setFont(font);
    installEventFilter(new MenuBarKeys(this));
}

// The windows go before the application object that they need.
Application::~Application()
{
    forms_.clear();
}

Application* Application::instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::setHelpViewer(HelpViewer* viewer)
{
    viewer_ = viewer ? viewer : desktopViewer_.get();
}

bool Application::helpCommand(int command, std::uintptr_t data)
{
    return viewer_->helpCommand(helpFile_, command, data);
}

void Application::run()
{
    if (mainForm_) mainForm_->show();
    exec();
}

void Application::showException(const QString& message)
{
    MessageBox::show(message, title_, QMessageBox::Critical);
}

void Application::reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        showException(QString::fromUtf8(e.what()));
    } catch (...) {
        showException(QString());
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
