// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The two windows on the desktop: where a window goes on the screen, no maximised or full-screen
// state kept, a minimised About taking the main window with it and
// coming back with it, and the keyboard focus back in its list once the About has closed.

#include "TestMain.h"
#include "about/About.h"
#include "desktop/DesktopWindow.h"
#include "desktop/ScreenCentre.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"

#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>

class TestWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frameIsCentredAndItsTopLeftKeptOnTheFreeArea_data();
    void frameIsCentredAndItsTopLeftKeptOnTheFreeArea();
    void maximisedOrFullScreenWindowGetsItsOneSizeBack_data();
    void maximisedOrFullScreenWindowGetsItsOneSizeBack();
    void minimisedAboutTakesTheMainWindowAlongAndComesBackWithIt();
    void afterTheAboutTheFocusIsBackInTheListThatHadIt_data();
    void afterTheAboutTheFocusIsBackInTheListThatHadIt();

private:
    // Opens the About window from the Help menu by keys; `inside` runs in its modal loop.
    void openAbout(TMainForm& main, const std::function<void()>& inside);
};

void TestWindows::frameIsCentredAndItsTopLeftKeptOnTheFreeArea_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1024, 768);
    const QMargins title(1, 20, 1, 1);
    // (1024 - 394) / 2 = 315 and (768 - 274) / 2 = 247, plus the frame's left and top.
    QTest::newRow("frame centred, title bar included")
        << QSize(392, 253) << title << screen << QPoint(316, 267);
    QTest::newRow("no frame: the client centred")
        << QSize(392, 253) << QMargins() << screen << QPoint(316, 257);
    QTest::newRow("a task bar at the bottom changes nothing for a small window")
        << QSize(392, 253) << title << QRect(0, 0, 1024, 740) << QPoint(316, 267);
    QTest::newRow("wider than the screen: the left edge on it")
        << QSize(1176, 300) << title << screen << QPoint(1, 20 + (768 - 321) / 2);
    QTest::newRow("larger than the screen: the top-left corner on it")
        << QSize(1176, 759) << title << screen << QPoint(1, 20);
    QTest::newRow("larger than the free area below a top panel")
        << QSize(1176, 759) << title << QRect(0, 30, 1024, 738) << QPoint(1, 50);
    QTest::newRow("taller than the free area above a task bar: kept within it from the top")
        << QSize(392, 740) << title << QRect(0, 0, 1024, 740) << QPoint(316, 20);
    QTest::newRow("centred, then moved up out of a task bar")
        << QSize(392, 700) << title << QRect(0, 0, 1024, 730) << QPoint(316, 20 + 730 - 721);
}

void TestWindows::frameIsCentredAndItsTopLeftKeptOnTheFreeArea()
{
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(centredClientPosition(client, frame, QRect(0, 0, 1024, 768), available), expected);
}

void TestWindows::maximisedOrFullScreenWindowGetsItsOneSizeBack_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("main window maximised") << false << Qt::WindowMaximized;
    QTest::newRow("main window full screen") << false << Qt::WindowFullScreen;
    QTest::newRow("About window maximised") << true << Qt::WindowMaximized;
    QTest::newRow("About window full screen") << true << Qt::WindowFullScreen;
}

// As a window manager does it: the state changes from outside the program's own code.
void TestWindows::maximisedOrFullScreenWindowGetsItsOneSizeBack()
{
    QFETCH(bool, about);
    QFETCH(Qt::WindowState, state);
    std::unique_ptr<QWidget> window;
    if (about)
        window = std::make_unique<TAboutForm>();
    else
        window = std::make_unique<TMainForm>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect before = window->geometry();

    window->windowHandle()->setWindowStates(state);
    QTRY_VERIFY2(
        window->windowState() == Qt::WindowNoState,
        qPrintable(QStringLiteral("the window stays in state %1").arg(int(window->windowState()))));
    QTRY_COMPARE(window->geometry().size(), before.size());
}

void TestWindows::openAbout(TMainForm& main, const std::function<void()>& inside)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &main, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY2(main.mHelp->isVisible(), "Alt+H did not open the Help menu");
    QTimer::singleShot(0, this, inside);  // armed only now: the About's modal loop runs it
    QTest::keyClick(main.mHelp, Qt::Key_V);
}

// While the About is up the main window takes no input: the two go down and come back together.
void TestWindows::minimisedAboutTakesTheMainWindowAlongAndComesBackWithIt()
{
    TMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    bool ran = false, mainWentDown = false, aboutCameBack = false, aboutWasMinimised = false;
    openAbout(main, [&] {
        ran = true;
        QPointer<TAboutForm> about = AboutForm;
        if (!about || !QTest::qWaitForWindowExposed(about)) return;
        about->windowHandle()->setWindowStates(Qt::WindowMinimized);
        aboutWasMinimised = QTest::qWaitFor([&] { return about && about->isMinimized(); });
        mainWentDown = QTest::qWaitFor([&] { return main.isMinimized(); });
        // Back from the task bar: the main window restored brings the About back over it.
        main.windowHandle()->setWindowStates(Qt::WindowNoState);
        aboutCameBack = QTest::qWaitFor([&] { return about && !about->isMinimized(); });
        if (about) about->reject();
    });
    QVERIFY(ran);
    QVERIFY(aboutWasMinimised);
    QVERIFY2(mainWentDown, "the main window stayed up, blocked, with the About minimised");
    QVERIFY2(aboutCameBack, "the About stayed minimised when the main window came back");
    QVERIFY(!main.isMinimized());
}

void TestWindows::afterTheAboutTheFocusIsBackInTheListThatHadIt_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("labelToClick");  // 0: none, the focus is where it is at start
    QTest::newRow("bracket-system list, as at start") << QStringLiteral("cb_Waku") << 0;
    QTest::newRow("axis list, after a click on its label") << QStringLiteral("cb_Jiku") << 3;
}

// Alt+H, Escape, Alt+H, V, then Space on OK: the keys that follow go to the list at once.
void TestWindows::afterTheAboutTheFocusIsBackInTheListThatHadIt()
{
    QFETCH(QString, list);
    QFETCH(int, labelToClick);
    TMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    if (labelToClick == 3) QTest::mouseClick(main.Label3, Qt::LeftButton);
    auto* combo = main.findChild<QComboBox*>(list);
    QVERIFY(combo);
    QTRY_COMPARE(QApplication::focusWidget(), combo);

    QTest::keyClick(combo, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(main.mHelp->isVisible());
    QTest::keyClick(main.mHelp, Qt::Key_Escape);
    QTRY_VERIFY(!main.mHelp->isVisible());
    bool closed = false;
    openAbout(main, [&] {
        QPointer<TAboutForm> about = AboutForm;
        if (!about || !QTest::qWaitForWindowActive(about)) return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        closed = QTest::qWaitFor([&] { return !about || !about->isVisible(); });
        if (about) about->reject();
    });
    QVERIFY2(closed, "Space on OK did not close the About window");

    // As a window manager does once the dialog over it has gone.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTRY_VERIFY2(
        QApplication::focusWidget() == combo,
        qPrintable(QStringLiteral("the focus is on %1")
                       .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("nothing"))));
    // Shown as focused, just as when Tab has gone round the three lists back to it.
    const QImage back = combo->grab().toImage();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), combo);
    QVERIFY2(combo->grab().toImage() == back, "the list does not show that it has the focus");

    const int before = combo->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), before + 1);
}

TRV3_GUI_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
