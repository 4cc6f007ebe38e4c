// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "accessibility/ClientAreaAccessible.h"

#include "accessibility/ChoiceListAccessible.h"
#include "accessibility/VirtualAccessible.h"

#include <QComboBox>
#include <QLabel>

namespace {

QAccessibleInterface* mainWindowFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto* form = dynamic_cast<const PredictionReadout*>(widget->window());
    if (!form || !form->clientArea()) return nullptr;
    if (widget == form->clientArea()) return new ClientAreaAccessible(widget, form);
    if (auto* box = qobject_cast<QComboBox*>(widget);
        box && box->parentWidget() == form->clientArea())
        return new ChoiceListAccessible(box, form);
    return nullptr;
}

void notify(QAccessibleInterface* iface, QAccessible::Event event)
{
    QAccessibleEvent e(iface, event);
    QAccessible::updateAccessibility(&e);
}

void notify(QObject* object, QAccessible::Event event)
{
    QAccessibleEvent e(object, event);
    QAccessible::updateAccessibility(&e);
}

}  // namespace

ClientAreaAccessible::ClientAreaAccessible(QWidget* area, const PredictionReadout* form)
    : ListedChildrenAccessible(area, QAccessible::Client), form_(form)
{
    for (int frame = 0; frame < int(pictures_.size()); ++frame) {
        pictures_[std::size_t(frame)] =
            new VirtualAccessible(this, QAccessible::Graphic, [this, frame] {
                const QRect box = form_->picturePlace(frame);
                return box.translated(widget()->mapToGlobal(QPoint(0, 0)));
            });
        ids_.push_back(VirtualAccessible::adopt(pictures_[std::size_t(frame)]));
    }
    announcement_ = new VirtualAccessible(this, QAccessible::Notification, [] { return QRect(); });
    ids_.push_back(VirtualAccessible::adopt(announcement_));
    refresh();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        announcedHidden_[i] = pictures_[i]->isHidden();
}

// The children live in Qt's register of interfaces, which may already have let them go when the
// application ends.
ClientAreaAccessible::~ClientAreaAccessible()
{
    for (QAccessible::Id id : ids_)
        VirtualAccessible::release(id);
}

void ClientAreaAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ClientAreaAccessible::refresh() const
{
    for (int frame = 0; frame < int(pictures_.size()); ++frame) {
        VirtualAccessible* picture = pictures_[std::size_t(frame)];
        const QString name = form_->pictureName(frame);
        picture->setName(name);
        picture->setHidden(name.isEmpty());
    }
    // One short phrase, the picked value first: "３枠、軸 3枠、相手 2、1、5、8".
    const QString phrase = form_->predictionPhrase();
    const QString value = lastPicked_ ? lastPicked_->currentText() : QString();
    announcement_->setName(value.isEmpty() ? phrase : value + u'、' + phrase);
}

QList<QAccessibleInterface*> ClientAreaAccessible::children() const
{
    refresh();
    QList<QAccessibleInterface*> found;
    for (QWidget* w : form_->readingOrder())
        if (w)
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
                found << iface;
    for (VirtualAccessible* picture : pictures_)
        if (!picture->isHidden()) found << picture;
    found << announcement_;
    return found;
}

QAccessibleInterface* ClientAreaAccessible::childAt(int x, int y) const
{
    for (QAccessibleInterface* child : children())
        if (child->rect().contains(x, y)) return child;
    return nullptr;
}

void ClientAreaAccessible::selectionChanged(const PredictionReadout& form, const QComboBox* picked)
{
    if (!QAccessible::isActive() || !form.clientArea()) return;
    auto* area = dynamic_cast<ClientAreaAccessible*>(
        QAccessible::queryAccessibleInterface(form.clientArea()));
    if (area) area->announce(picked);
}

void ClientAreaAccessible::announce(const QComboBox* picked)
{
    for (QWidget* w : form_->readingOrder())
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            notify(box, QAccessible::NameChanged);
            notify(box, QAccessible::DescriptionChanged);
        }

    lastPicked_ = picked;
    refresh();
    // Every shown picture's name, since a reader's cache may hold any earlier one; a picture
    // that came or went since the last announcement, and the children's order with it.
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        VirtualAccessible* picture = pictures_[i];
        if (picture->isHidden() != announcedHidden_[i]) {
            announcedHidden_[i] = picture->isHidden();
            notify(picture,
                   picture->isHidden() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            notify(this, QAccessible::ObjectReorder);
        }
        if (!picture->isHidden()) notify(picture, QAccessible::NameChanged);
    }

    notify(announcement_, QAccessible::NameChanged);
    notify(announcement_, QAccessible::ObjectShow);
}
