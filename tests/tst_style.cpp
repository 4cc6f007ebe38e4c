// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The program's style gives the icons of Fusion: the extension buttons' icons, which every menu
// bar asks for when it is made and which are read only when first needed, are the very same
// pictures as Fusion's, in every size, mode and layout direction.

#include "TestMain.h"
#include "main/MainUnit.h"

#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

class TestStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extensionIconsAreFusions_data();
    void extensionIconsAreFusions();
    void menuBarExtensionShowsFusionsIcon();

private:
    static void compareIcons(const QIcon& ours, const QIcon& fusion);
};

void TestStyle::compareIcons(const QIcon& ours, const QIcon& fusion)
{
    // Both icons are compared through Fusion's sizes, so an empty list there would check nothing
    // and is refused too.
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.availableSizes(), fusion.availableSizes());
    QVERIFY(!fusion.availableSizes().isEmpty());
    // Fusion's sizes plus 24x24, in three modes and at scales 1 and 2, compared pixel by pixel as
    // images.
    for (const QSize size : fusion.availableSizes() + QList<QSize>{QSize(24, 24)})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            QCOMPARE(ours.actualSize(size, mode), fusion.actualSize(size, mode));
            QCOMPARE(ours.pixmap(size, 1.0, mode).toImage(),
                     fusion.pixmap(size, 1.0, mode).toImage());
            QCOMPARE(ours.pixmap(size, 2.0, mode).toImage(),
                     fusion.pixmap(size, 2.0, mode).toImage());
        }
}

void TestStyle::extensionIconsAreFusions_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
}

void TestStyle::extensionIconsAreFusions()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QWidget widget;
    // Passed to both styles, since an icon can depend on the widget's layout direction.
    widget.setLayoutDirection(direction);
    // Made by the factory and owned here, deleted when the test ends.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    compareIcons(QApplication::style()->standardIcon(which, nullptr, &widget),
                 fusion->standardIcon(which, nullptr, &widget));
}

void TestStyle::menuBarExtensionShowsFusionsIcon()
{
    TMainForm form;
    // QString() matches any name, so this is the menu bar's first direct QToolButton child.
    const auto* extension =
        form.menuBar()->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(extension);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // The menu bar itself is the widget for Fusion's icon, so its direction applies to both.
    compareIcons(
        extension->icon(),
        fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, form.menuBar()));
}

TRV3_GUI_TEST_MAIN(TestStyle)
#include "tst_style.moc"
