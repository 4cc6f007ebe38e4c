// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "about/AboutAccessible.h"

#include "about/About.h"
#include "accessibility/VirtualAccessible.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Where the logo stands in the window, as the layout places it.
constexpr QRect kLogoBox(34, 6, 173, 45);

QAccessibleInterface* aboutFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TAboutForm*>(object)) return new AboutAccessible(form);
    return nullptr;
}

}  // namespace

AboutAccessible::AboutAccessible(TAboutForm* form)
    : ListedChildrenAccessible(form, QAccessible::Dialog)
{
    logo_ = new VirtualAccessible(this, QAccessible::Graphic, [this] {
        return kLogoBox.translated(widget()->mapToGlobal(QPoint(0, 0)));
    });
    logo_->setName(logoName());
    logoId_ = VirtualAccessible::adopt(logo_);
}

AboutAccessible::~AboutAccessible()
{
    VirtualAccessible::release(logoId_);
}

QString AboutAccessible::logoName()
{
    return QStringLiteral("Torvane");
}

void AboutAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(aboutFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TAboutForm* AboutAccessible::form() const
{
    return static_cast<TAboutForm*>(widget());
}

QString AboutAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    // Read in one breath when the window opens: product and edition, notice, version.
    const TAboutForm* f = form();
    QStringList lines{logoName() + u' ' + f->Label1->text()};
    for (const QLabel* label : {f->Label2, f->lbl_Version})
        lines << label->text();
    return lines.join(u'、');
}

// The window's lines of text say what it is about; they label it rather than any control, and so
// are not read a second time as loose text.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AboutAccessible::relations(QAccessible::Relation) const
{
    return {};
}

QList<QAccessibleInterface*> AboutAccessible::children() const
{
    const TAboutForm* f = form();
    QList<QAccessibleInterface*> found{logo_};
    for (QWidget* w : {static_cast<QWidget*>(f->Label1), static_cast<QWidget*>(f->Label2),
                       static_cast<QWidget*>(f->lbl_Version), static_cast<QWidget*>(f->btn_OK)})
        if (w)
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
                found << iface;
    return found;
}

QAccessibleInterface* AboutAccessible::childAt(int x, int y) const
{
    const QList<QAccessibleInterface*> all = children();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->rect().contains(x, y)) return *it;
    return nullptr;
}
