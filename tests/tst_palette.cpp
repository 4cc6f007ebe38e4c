// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The windows' colours are their own: the standard palette is Fusion's light one, complete, and
// the windows, their lists, menus and boxes keep it where a desktop theme hands out palettes of its
// own to classes of widgets. The About window holds one shared palette at every showing, so that
// the style finds again what it cached for the previous one.

#include "TestMain.h"
#include "about/About.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/WindowPalette.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The roles of `actual` that differ from `wanted`, e.g. "Active/Window #323232".
QStringList differences(const QPalette& actual, const QPalette& wanted)
{
    QStringList found;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            if (actual.brush(group, role) != wanted.brush(group, role))
                found << u"%1/%2 %3"_s.arg(g).arg(r).arg(
                    actual.color(group, role).name(QColor::HexArgb));
        }
    return found;
}

QPalette everything(const QColor& colour)
{
    QPalette p;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            p.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), colour);
    return p;
}

// The palettes a dark desktop theme gives classes of widgets, for as long as it lives.
struct DarkClassPalettes {
    const char* const classes[7] = {"QComboBox", "QAbstractItemView", "QMenu",           "QMenuBar",
                                    "QLabel",    "QAbstractButton",   "QMessageBoxLabel"};
    DarkClassPalettes()
    {
        for (const char* name : classes)
            QApplication::setPalette(everything(QColor(50, 50, 50)), name);
    }
    ~DarkClassPalettes()
    {
        for (const char* name : classes)
            QApplication::setPalette(WindowPalette::standard(), name);
    }
};

}  // namespace

class TestPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standardIsFusionsLightPalette();
    void standardLeavesNoRoleForAThemeToFill();
    void windowsKeepTheirColoursWhereAThemeGivesClassesTheirOwn();
    void everyAboutShowingHoldsTheOneSharedPalette();
};

void TestPalette::standardIsFusionsLightPalette()
{
    // Offscreen there is no desktop theme: Fusion's palette is its light one here.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    const QStringList wrong = differences(WindowPalette::standard(), fusion->standardPalette());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", "_s)));
    const QStringList whiteWrong = differences(WindowPalette::white(), [] {
        QPalette p = WindowPalette::standard();
        p.setColor(QPalette::Window, Qt::white);
        return p;
    }());
    QVERIFY2(whiteWrong.isEmpty(), qPrintable(whiteWrong.join(u", "_s)));
}

void TestPalette::standardLeavesNoRoleForAThemeToFill()
{
    for (const QPalette* palette : {&WindowPalette::standard(), &WindowPalette::white()}) {
        const QPalette resolved = palette->resolve(everything(Qt::magenta));
        const QStringList filled = differences(resolved, *palette);
        QVERIFY2(filled.isEmpty(), qPrintable(u"left to a theme: "_s + filled.join(u", "_s)));
    }
}

void TestPalette::windowsKeepTheirColoursWhereAThemeGivesClassesTheirOwn()
{
    const DarkClassPalettes theme;
    TMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TAboutForm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QMessageBox box(QMessageBox::Critical, u"TRV3"_s, u"text"_s, QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    main.mHelp->popup(main.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(main.mHelp));
    main.cb_Jiku->showPopup();
    QTRY_VERIFY(main.cb_Jiku->view()->isVisible());

    const std::pair<QString, QWidget*> standard[] = {
        {u"main window"_s, &main},
        {u"menu bar"_s, main.MainMenu},
        {u"axis list"_s, main.cb_Jiku},
        {u"open axis list"_s, main.cb_Jiku->view()},
        {u"axis caption"_s, main.Label3},
        {u"Help menu"_s, main.mHelp},
        {u"message box"_s, &box},
        {u"message box text"_s, box.findChild<QLabel*>(u"qt_msgbox_label"_s)},
        {u"message box button"_s, box.button(QMessageBox::Ok)},
    };
    for (const auto& [what, widget] : standard) {
        QVERIFY2(widget, qPrintable(what + u" not found"_s));
        const QStringList wrong = differences(widget->palette(), WindowPalette::standard());
        QVERIFY2(wrong.isEmpty(), qPrintable(what + u": "_s + wrong.join(u", "_s)));
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{&about, about.Label1, about.Label2,
                                                           about.lbl_Version, about.btn_OK}) {
        const QStringList wrong = differences(widget->palette(), WindowPalette::white());
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(u"About "_s + widget->objectName() + u": "_s + wrong.join(u", "_s)));
    }
    main.cb_Jiku->hidePopup();
    main.mHelp->hide();
}

// The style keys what it caches by the palette's key: a palette of each window's own would make
// every showing cache the button anew.
void TestPalette::everyAboutShowingHoldsTheOneSharedPalette()
{
    QList<qint64> keys;
    for (int showing = 0; showing < 2; ++showing) {
        TAboutForm about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QStyleOptionButton option;
        option.initFrom(about.btn_OK);
        keys << option.palette.cacheKey();
    }
    QCOMPARE(keys[1], keys[0]);
    QCOMPARE(keys[0], WindowPalette::white().cacheKey());
}

TRV3_GUI_TEST_MAIN(TestPalette)
#include "tst_palette.moc"
