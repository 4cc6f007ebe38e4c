// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The application shell as a person meets it: the window as it opens, the help command, every
// way of closing the window, and exceptions that escape a handler while the program runs.

#include "BoxRecorder.h"
#include "SelectionDisplay.h"
#include "TestMain.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/MessageBox.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

// A help viewer that only writes down what it was asked.
struct RecordingViewer : HelpViewer {
    // One call to helpCommand, kept with its three arguments as given, so a test can compare file,
    // command and data afterwards.
    struct Request {
        QString file;
        int command;
        std::uintptr_t data;
    };
    // Filled in call order; a test reads its size to count how often the viewer was asked.
    QList<Request> requests;
    // Returning false makes each help test also cover a viewer that fails, and the test then
    // checks that no box appears and the selection stays as it was.
    bool helpCommand(const QString& helpFile, int command, std::uintptr_t data) override
    {
        requests.append({helpFile, command, data});
        return false;  // as if the file were missing: the program must not care
    }
};

// Bracket order, so index bracket - 1 gives that bracket's picture: bracket 1 is index 0, img_N1.
std::array<Picture*, 8> pictures(const TMainForm& form)
{
    return {form.img_N1, form.img_N2, form.img_N3, form.img_N4,
            form.img_N5, form.img_N6, form.img_N7, form.img_N8};
}

// A picture in a frame stands 8 pixels in from the frame's edges.
QPoint insideOf(const Shape* frame)
{
    // A frame at (100, 40) gives (108, 48); callers compare this with a picture's pos(), which Qt
    // gives in its parent's coordinates.
    return frame->pos() + QPoint(8, 8);
}

// How choose() reaches a menu item: by access keys or by mouse clicks.
enum class Route { Keyboard, Mouse };

// Picks an item of a menu of the menu bar as a person does: Alt with the menu's access key and
// then the item's key, or a click on the menu and a click on the item.
void choose(TMainForm& form, QMenu* menu, QAction* item, Qt::Key menuKey, Qt::Key itemKey,
            Route route)
{
    if (route == Route::Keyboard) {
        QWidget* focus = QApplication::focusWidget();
        // A key press reaches only the focused widget, so Alt goes there, or to the form when
        // nothing has the focus.
        QTest::keyClick(focus ? focus : &form, menuKey, Qt::AltModifier);
        // QTRY_VERIFY2 keeps the event loop running until the menu shows or the timeout ends; on
        // failure it returns from choose, so callers must check currentTestFailed.
        QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->title() + " did not open from Alt"));
        // The item's key goes to the open menu itself, which handles it.
        QTest::keyClick(menu, itemKey);
    } else {
        // Clicks the centre of the menu's title, found through the geometry of the menu's action
        // in the bar.
        QTest::mouseClick(form.MainMenu, Qt::LeftButton, {},
                          form.MainMenu->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->title() + " did not open on a click"));
        const QPoint at = menu->actionGeometry(item).center();
        // Hovering first makes the item the menu's active one before the click, as a person's
        // pointer would.
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    // Either route must leave the menu closed; the caller then checks what the item did.
    QTRY_VERIFY2(!menu->isVisible(), qPrintable(menu->title() + " stayed open"));
}

// Throws a std::exception carrying "boom" when standard is true, otherwise an int, so both kinds
// reach the error report; the data rows expect "boom" or an empty text.
[[noreturn]] void raise(bool standard)
{
    if (standard) throw std::runtime_error("boom");
    throw 42;
}

// An object whose event handler fails, as any handler of the program might.
class FailingObject : public QObject {
public:
    explicit FailingObject(bool standard) : standard_(standard) {}
    // Throws only for QEvent::User; every other event goes on to QObject::event unchanged.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) raise(standard_);
        return QObject::event(event);
    }

private:
    // Chooses which kind raise() throws.
    bool standard_;
};

}  // namespace

// The ways closeBy() can close the main window; declared as a metatype so a QList of them can be a
// data column.
enum class Close { MenuByKeyboard, MenuByMouse, CloseCall, CloseEvent };
Q_DECLARE_METATYPE(Close)
Q_DECLARE_METATYPE(Route)

class TestShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpShowsEightBracketsFavouriteWithAxisOne();
    void helpFileLiesBesideTheExecutable_data();
    void helpFileLiesBesideTheExecutable();
    void helpMenuAsksTheViewerForContentsOnce_data();
    void helpMenuAsksTheViewerForContentsOnce();
    void everyCloseRouteReleasesTheRecordOnce_data();
    void everyCloseRouteReleasesTheRecordOnce();
    void escapingExceptionIsReportedAndTheWindowGoesOn_data();
    void escapingExceptionIsReportedAndTheWindowGoesOn();

private:
    void showActive();
    void closeBy(Close route);

    // Owned by the test; cleanup destroys it between rows.
    std::unique_ptr<TMainForm> form_;
};

void TestShell::init()
{
    // A new form for every row, so what one row's close or exception leaves behind cannot reach
    // the next.
    form_ = std::make_unique<TMainForm>();
}

void TestShell::cleanup()
{
    form_.reset();
    // The form goes first, then the viewer is unset: a RecordingViewer lives on a test's stack and
    // would be left pointing at a dead object.
    Application::instance()->setHelpViewer(nullptr);
}

void TestShell::showActive()
{
    form_->show();
    // QVERIFY here returns only from showActive, so the caller carries on even if the window never
    // became active.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestShell::startUpShowsEightBracketsFavouriteWithAxisOne()
{
    TMainForm& form = *form_;
    // The three lists' texts right after construction, before the window is shown.
    QCOMPARE(form.cb_Waku->currentText(), QStringLiteral("８枠"));
    QCOMPARE(form.cb_Kaime->currentText(), QStringLiteral("本命"));
    QCOMPARE(form.cb_Jiku->currentText(), QStringLiteral("１枠"));

    // Bracket 1 at the axis, 4, 6, 2 and 3 in the partner frames from left to right.
    const std::array<const Shape*, 9> frameOf{nullptr,     form.shp_Sel, form.shp_w3,
                                              form.shp_w4, form.shp_w1,  nullptr,
                                              form.shp_w2, nullptr,      nullptr};
    const auto all = pictures(form);
    // frameOf is indexed by bracket number with 0 unused; a null entry means a hidden picture, so
    // brackets 5, 7 and 8 are hidden and bracket 1 sits in shp_Sel.
    for (int bracket = 1; bracket <= 8; ++bracket) {
        const Picture* picture = all[std::size_t(bracket - 1)];
        const Shape* frame = frameOf[std::size_t(bracket)];
        // Describes what the picture actually is, for the failure message.
        const QString what = QStringLiteral("bracket %1's picture at %2,%3, %4")
                                 .arg(bracket)
                                 .arg(picture->x())
                                 .arg(picture->y())
                                 .arg(picture->isHidden() ? "hidden" : "shown");
        if (!frame) {
            QVERIFY2(picture->isHidden(), qPrintable(what + ", should be hidden"));
            continue;
        }
        // A shown picture must also sit exactly 8 pixels inside its frame; shown anywhere else
        // fails.
        QVERIFY2(!picture->isHidden() && picture->pos() == insideOf(frame),
                 qPrintable(what + ", should be shown in " + frame->objectName()));
    }

    QVERIFY(form.dialResult());
    // Slots 4, 6, 2, 3 are the brackets in shp_w1 to shp_w4, in that order, matching frameOf.
    QCOMPARE(form.dialResult()->slots, (std::array<std::int32_t, 4>{4, 6, 2, 3}));
    // The help path at start-up follows the same rule as helpFileBeside, which the next test
    // checks row by row.
    QCOMPARE(Application::instance()->helpFile(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/TRV3.HLP"));

    showActive();
    // QTRY because the focus arrives through events after activation; the first list, cb_Waku,
    // must get it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.cb_Waku));
}

void TestShell::helpFileLiesBesideTheExecutable_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("helpFile");
    // Backslash rows only where the separator is a backslash; elsewhere that character belongs to
    // a name.
    if (QDir::separator() == u'\\') {
        QTest::newRow("Windows drive") << R"(C:\Tools\prog.exe)"
                                       << R"(C:\Tools\TRV3.HLP)";
        QTest::newRow("drive root") << R"(C:\prog.exe)"
                                    << R"(C:\TRV3.HLP)";
        // The last separator of either kind ends the directory part, here the '/' before prog.exe.
        QTest::newRow("mixed separators") << R"(C:/Tools\sub/prog.exe)"
                                          << R"(C:/Tools\sub/TRV3.HLP)";
    } else {
        // Where '\' is no separator it is a character of a name like any other.
        QTest::newRow("backslash in the name") << R"(/opt/tr\v3)"
                                               << "/opt/TRV3.HLP";
        QTest::newRow("backslash in a directory") << R"(/opt/a\b/trv3)"
                                                  << R"(/opt/a\b/TRV3.HLP)";
    }
    QTest::newRow("Unix") << "/usr/bin/trv3"
                          << "/usr/bin/TRV3.HLP";
    QTest::newRow("spaces") << "/opt/My Tools/trv3"
                            << "/opt/My Tools/TRV3.HLP";
    // Quotes, semicolons, $() and backquotes must come back unchanged in the directory part.
    QTest::newRow("quotes") << R"(/opt/it's "here"/trv3)"
                            << R"(/opt/it's "here"/TRV3.HLP)";
    QTest::newRow("semicolon") << "/opt/a;rm b/trv3"
                               << "/opt/a;rm b/TRV3.HLP";
    QTest::newRow("command substitution") << "/opt/$(touch x)/trv3"
                                          << "/opt/$(touch x)/TRV3.HLP";
    QTest::newRow("backquotes") << "/opt/`touch x`/trv3"
                                << "/opt/`touch x`/TRV3.HLP";
    // A dot in a directory is no extension: only the last component is replaced.
    QTest::newRow("dotted directory") << "/opt/trv3.d/prog.exe"
                                      << "/opt/trv3.d/TRV3.HLP";
    // With no separator the result is the bare file name.
    QTest::newRow("no separator") << "prog.exe"
                                  << "TRV3.HLP";
}

void TestShell::helpFileLiesBesideTheExecutable()
{
    QFETCH(QString, executable);
    QFETCH(QString, helpFile);
    // helpFileBeside is static and takes a string, so no row needs a real executable.
    QCOMPARE(TMainForm::helpFileBeside(executable), helpFile);
}

void TestShell::helpMenuAsksTheViewerForContentsOnce_data()
{
    QTest::addColumn<Route>("route");
    // Alt+H, then H picks mOpHelp; the mouse row clicks the same item.
    QTest::newRow("Alt+H, H") << Route::Keyboard;
    QTest::newRow("mouse") << Route::Mouse;
}

void TestShell::helpMenuAsksTheViewerForContentsOnce()
{
    QFETCH(Route, route);
    RecordingViewer viewer;
    Application::instance()->setHelpViewer(&viewer);
    // Made before the pick, so a box raised by it would be counted.
    BoxRecorder recorder;
    showActive();
    // A text of the current selection, compared afterwards to show the request changed nothing.
    const QString before = selectionDisplay(*form_);

    choose(*form_, form_->mHelp, form_->mOpHelp, Qt::Key_H, Qt::Key_H, route);
    // Stopping here keeps choose()'s failure from bringing follow-on failures.
    if (QTest::currentTestFailed()) return;

    // QTRY because the action may be handled after choose returns; exactly one request also rules
    // out a double trigger.
    QTRY_COMPARE(viewer.requests.size(), 1);
    QCOMPARE(viewer.requests[0].file, Application::instance()->helpFile());
    QCOMPARE(viewer.requests[0].command, 3);
    QCOMPARE(viewer.requests[0].data, std::uintptr_t(0));
    // A help file the viewer cannot open changes nothing and brings no box of ours.
    QCOMPARE(recorder.boxes.size(), 0);
    QCOMPARE(selectionDisplay(*form_), before);
    QVERIFY(form_->isVisible());
}

void TestShell::closeBy(Close route)
{
    // Both menu routes use the File menu's Quit item, by Alt+F, X or by clicks; the other two
    // routes skip the menu.
    switch (route) {
    case Close::MenuByKeyboard:
    case Close::MenuByMouse:
        choose(*form_, form_->mFile, form_->mQuit, Qt::Key_F, Qt::Key_X,
               route == Close::MenuByKeyboard ? Route::Keyboard : Route::Mouse);
        break;
    case Close::CloseCall: form_->close(); break;
    case Close::CloseEvent: {
        // The close box, the system menu and Alt+F4 all reach the window as this event.
        QCloseEvent event;
        // sendEvent delivers at once, so the close has been handled when closeBy returns; the
        // window handle exists because the window was shown.
        QCoreApplication::sendEvent(form_->windowHandle(), &event);
        break;
    }
    }
}

void TestShell::everyCloseRouteReleasesTheRecordOnce_data()
{
    QTest::addColumn<QList<Close>>("routes");
    QTest::newRow("Quit by Alt+F, X") << QList<Close>{Close::MenuByKeyboard};
    QTest::newRow("Quit by mouse") << QList<Close>{Close::MenuByMouse};
    QTest::newRow("close()") << QList<Close>{Close::CloseCall};
    QTest::newRow("close box") << QList<Close>{Close::CloseEvent};
    // Two-route rows close a window that is already closed; the release count must still be one.
    QTest::newRow("Quit, then close box") << QList<Close>{Close::MenuByKeyboard, Close::CloseEvent};
    QTest::newRow("close() twice") << QList<Close>{Close::CloseCall, Close::CloseCall};
}

void TestShell::everyCloseRouteReleasesTheRecordOnce()
{
    QFETCH(QList<Close>, routes);
    BoxRecorder recorder;
    showActive();
    const QString before = selectionDisplay(*form_);

    for (Close route : routes) {
        closeBy(route);
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY2(!form_->isVisible(), "the window is still shown after the close");
    // One release in every row, so a second close does not release again.
    QCOMPARE(form_->dialResultReleases(), 1);
    QVERIFY(!form_->dialResult());

    // A late prediction request finds no record: nothing moves, nothing is reported.
    form_->ShowPrediction(0, 0, 2);
    // Called directly because the hidden window takes no clicks.
    form_->cb_JikuSelect(form_->cb_Jiku);
    QCOMPARE(selectionDisplay(*form_), before);
    QCOMPARE(recorder.boxes.size(), 0);
}

void TestShell::escapingExceptionIsReportedAndTheWindowGoesOn_data()
{
    QTest::addColumn<bool>("fromClick");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("text");
    QTest::newRow("std::exception from a click") << true << true << "boom";
    // An int carries no message, so its box text is expected empty.
    QTest::newRow("int from a click") << true << false << "";
    QTest::newRow("std::exception from an event") << false << true << "boom";
    QTest::newRow("int from an event") << false << false << "";
}

void TestShell::escapingExceptionIsReportedAndTheWindowGoesOn()
{
    QFETCH(bool, fromClick);
    QFETCH(bool, standard);
    QFETCH(QString, text);
    BoxRecorder recorder;
    showActive();

    // Made in every row but sent an event only in the event rows.
    FailingObject failing(standard);
    if (fromClick) {
        // Connected with the form as context, so the lambda runs as a slot when Label1 is clicked.
        const auto connection = connect(form_->Label1, &ClickLabel::clicked, form_.get(),
                                        [standard] { raise(standard); });
        QTest::mouseClick(form_->Label1, Qt::LeftButton);
        // Disconnected at once, so no later click in this row throws.
        disconnect(connection);
    } else {
        // Posted, not sent, so the throw happens later inside the event loop, which QTRY_COMPARE
        // below runs.
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    }

    // One box for the one exception, waited for since the posted event comes late.
    QTRY_COMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, text);
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("TRV3"));
    QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);

    // The program goes on: picking the next axis bracket brings a new prediction.
    QVERIFY(form_->isVisible());
    form_->cb_Jiku->setFocus();
    QTest::keyClick(form_->cb_Jiku, Qt::Key_Down);
    // Down moves cb_Jiku from index 0 to 1, making bracket 2 the axis.
    QCOMPARE(form_->JikuIndex, 1);
    QVERIFY2(!form_->img_N2->isHidden() && form_->img_N2->pos() == insideOf(form_->shp_Sel),
             "bracket 2's picture is not in the axis frame after the pick");
    QVERIFY2(form_->img_N1->isHidden() || form_->img_N1->pos() != insideOf(form_->shp_Sel),
             "bracket 1's picture still stands in the axis frame");
    DialResult expected{};
    // The expected slots come from DialSelect itself with arguments 0, 0, 1, after its return
    // value is checked.
    QCOMPARE(DialSelect(expected, 0, 0, 1), std::uint8_t(0));
    QVERIFY(form_->dialResult());
    QCOMPARE(form_->dialResult()->slots, expected.slots);
    // Still one box: the pick after the exception reported nothing.
    QCOMPARE(recorder.boxes.size(), 1);
}

TRV3_GUI_TEST_MAIN(TestShell)
#include "tst_shell.moc"
