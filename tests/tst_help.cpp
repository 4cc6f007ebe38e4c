// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Help as a person meets it, from the real menu: the help file handed to the platform where it
// exists and opens, the built-in manual where it is missing or the platform fails, one manual
// window however often it is asked for, and that window's text, keys and look.

#include "BoxRecorder.h"
#include "SelectionDisplay.h"
#include "TestMain.h"
#include "help/DesktopHelpViewer.h"
#include "help/ManualWindow.h"
#include "main/MainUnit.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

namespace {

// Stands in for the platform's opener: writes down each request and answers as told.
struct FakeOpener : HelpFileOpener {
    bool succeeds = true;
    QStringList opened;
    bool open(const QString& helpFile, int command, std::uintptr_t data) override
    {
        if (command != HelpViewer::kHelpContents || data != 0) return false;
        opened << helpFile;
        return succeeds;
    }
};

QList<ManualWindow*> visibleManuals()
{
    QList<ManualWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* manual = qobject_cast<ManualWindow*>(w); manual && manual->isVisible())
            found << manual;
    return found;
}

}  // namespace

enum class Case { Opens, Missing, PlatformFails };
Q_DECLARE_METATYPE(Case)

class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpMenuOpensTheFileOrShowsTheManual_data();
    void helpMenuOpensTheFileOrShowsTheManual();
    void askingAgainRaisesTheSameWindow();
    void manualTellsWhatAPersonNeeds_data();
    void manualTellsWhatAPersonNeeds();
    void manualIsReachedAndClosedByKeyboard();
    void manualKeepsItsLookUnderADarkTheme();
    void mainWindowStaysUsableBesideTheManual();

private:
    // Alt+H, H on the main window, as a person picks Help.
    void pickHelp();
    ManualWindow* manualAfterHelp();

    QTemporaryDir dir_;
    FakeOpener opener_;
    std::unique_ptr<DesktopHelpViewer> viewer_;
    std::unique_ptr<TMainForm> form_;
};

void TestHelp::init()
{
    QVERIFY(dir_.isValid());
    opener_ = FakeOpener{};
    viewer_ = std::make_unique<DesktopHelpViewer>(opener_);
    Application::instance()->setHelpViewer(viewer_.get());
    form_ = std::make_unique<TMainForm>();
    // The help file the program would look for beside its executable, here in a scratch place.
    Application::instance()->setHelpFile(dir_.filePath(QStringLiteral("TRV3.HLP")));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestHelp::cleanup()
{
    form_.reset();
    Application::instance()->setHelpViewer(nullptr);
    viewer_.reset();
    QFile::remove(dir_.filePath(QStringLiteral("TRV3.HLP")));
}

void TestHelp::pickHelp()
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form_.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY2(form_->mHelp->isVisible(), "Alt+H opened no menu");
    QTest::keyClick(form_->mHelp, Qt::Key_H);
    QTRY_VERIFY2(!form_->mHelp->isVisible(), "the Help menu stayed open");
}

ManualWindow* TestHelp::manualAfterHelp()
{
    pickHelp();
    if (QTest::currentTestFailed()) return nullptr;
    [&] { QTRY_COMPARE(visibleManuals().size(), 1); }();
    return visibleManuals().value(0);
}

void TestHelp::helpMenuOpensTheFileOrShowsTheManual_data()
{
    QTest::addColumn<Case>("situation");
    QTest::addColumn<bool>("manualShown");
    QTest::addColumn<QString>("noticeSays");
    QTest::newRow("file there, platform opens it") << Case::Opens << false << QString();
    QTest::newRow("file missing") << Case::Missing << true << QStringLiteral("見つからない");
    QTest::newRow("platform cannot open it")
        << Case::PlatformFails << true << QStringLiteral("開けなかった");
}

void TestHelp::helpMenuOpensTheFileOrShowsTheManual()
{
    QFETCH(Case, situation);
    QFETCH(bool, manualShown);
    QFETCH(QString, noticeSays);
    const QString helpFile = Application::instance()->helpFile();
    if (situation != Case::Missing) {
        QFile file(helpFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    opener_.succeeds = situation != Case::PlatformFails;
    BoxRecorder boxes;
    const QString before = selectionDisplay(*form_);

    pickHelp();
    if (QTest::currentTestFailed()) return;

    // The platform is asked only for a file that is there, and only once.
    QCOMPARE(opener_.opened, situation == Case::Missing ? QStringList() : QStringList{helpFile});
    if (manualShown) {
        QTRY_COMPARE(visibleManuals().size(), 1);
        ManualWindow* manual = visibleManuals()[0];
        QCOMPARE(manual, viewer_->manualWindow());
        QVERIFY2(manual->notice()->text().contains(u"TRV3.HLP"),
                 qPrintable(manual->notice()->text()));
        QVERIFY2(manual->notice()->text().contains(noticeSays),
                 qPrintable(manual->notice()->text()));
        QVERIFY2(manual->notice()->text().contains(dir_.path()), "the notice does not say where");
        QVERIFY(!manual->isModal());
    } else {
        QTest::qWait(50);
        QCOMPARE(visibleManuals().size(), 0);
        QVERIFY(!viewer_->manualWindow());
    }
    // Help changes nothing in the main window and brings no box.
    QCOMPARE(selectionDisplay(*form_), before);
    QCOMPARE(boxes.boxes.size(), 0);
}

void TestHelp::askingAgainRaisesTheSameWindow()
{
    ManualWindow* first = manualAfterHelp();
    QVERIFY(first);
    QTRY_VERIFY(first->isActiveWindow());

    // Asked again while it is open but behind the main window.
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    ManualWindow* second = manualAfterHelp();
    QCOMPARE(second, first);
    QTRY_VERIFY2(first->isActiveWindow(), "the manual was not brought to the front");

    // Asked again after it was closed: the same window comes back.
    first->close();
    QTRY_COMPARE(visibleManuals().size(), 0);
    QTRY_VERIFY(form_->isVisible());
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(manualAfterHelp(), first);

    int manuals = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        manuals += qobject_cast<ManualWindow*>(w) ? 1 : 0;
    QCOMPARE(manuals, 1);
}

void TestHelp::manualTellsWhatAPersonNeeds_data()
{
    QTest::addColumn<QString>("phrase");
    // What the program answers, the three choices, the words, frames and colours, keys, About.
    for (const char16_t* phrase :
         {u"相手枠を", u"枠制選択",      u"買目選択", u"軸枠選択", u"本命",
          u"穴目",     u"軸枠",          u"相手",     u"縁の色",   u"赤",
          u"青",       u"枠番の色",      u"Tab",      u"Home",     u"F4",
          u"Alt+F",    u"Alt+M",         u"Alt+H",    u"Ctrl+C",   u"枠連 1 - 4,6,2,3 (4点)",
          u"Esc",      u"バージョン情報"})
        QTest::newRow(QString::fromUtf16(phrase).toUtf8().constData())
            << QString::fromUtf16(phrase);
}

void TestHelp::manualTellsWhatAPersonNeeds()
{
    QFETCH(QString, phrase);
    ManualWindow* manual = manualAfterHelp();
    QVERIFY(manual);
    QVERIFY2(manual->browser()->toPlainText().contains(phrase),
             qPrintable(phrase + " is not in the manual"));
    QCOMPARE(manual->windowTitle(), QStringLiteral("TRV3 ヘルプ"));
}

void TestHelp::manualIsReachedAndClosedByKeyboard()
{
    ManualWindow* manual = manualAfterHelp();
    QVERIFY(manual);
    QTRY_VERIFY(manual->isActiveWindow());
    // The keyboard lands in the manual: Page Down scrolls it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(manual->browser()));
    QScrollBar* bar = manual->browser()->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the manual fits without scrolling: nothing to try");
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(manual->browser(), Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    // Tab reaches the close button, and Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(manual->closeButton()));
    QTest::keyClick(manual->closeButton(), Qt::Key_Space);
    QTRY_VERIFY(!manual->isVisible());

    // Escape closes it from the text as well.
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    manual = manualAfterHelp();
    QVERIFY(manual);
    QTRY_VERIFY(manual->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY2(!manual->isVisible(), "Escape left the manual open");
    QVERIFY(form_->isVisible());
}

void TestHelp::manualKeepsItsLookUnderADarkTheme()
{
    // A desktop theme that turns everything dark, set before the window exists and after.
    const QPalette saved = QApplication::palette();
    QPalette dark(QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);
    ManualWindow* manual = manualAfterHelp();
    QApplication::setPalette(dark);
    QVERIFY(manual);
    const QPalette text = manual->browser()->viewport()->palette();
    const QPalette window = manual->palette();
    QApplication::setPalette(saved);
    QCOMPARE(text.color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(text.color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(window.color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(window.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(manual->notice()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestHelp::mainWindowStaysUsableBesideTheManual()
{
    ManualWindow* manual = manualAfterHelp();
    QVERIFY(manual);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Back in the main window with the manual still open, a pick there goes through.
    form_->activateWindow();
    QTRY_VERIFY(form_->isActiveWindow());
    form_->cb_Jiku->setFocus();
    QTest::keyClick(form_->cb_Jiku, Qt::Key_Down);
    QCOMPARE(form_->cb_Jiku->currentIndex(), 1);
    QVERIFY(manual->isVisible());
}

TRV3_GUI_TEST_MAIN(TestHelp)
#include "tst_help.moc"
