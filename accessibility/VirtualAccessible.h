// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A leaf of the accessible tree that stands for something painted rather than a widget: a
// picture in a frame, a logo, a spoken announcement. Its container owns it and sets its name;
// where it stands on screen is asked of the container when wanted.

#include <QAccessibleInterface>

#include <functional>

class VirtualAccessible : public QAccessibleInterface {
public:
    VirtualAccessible(QAccessibleInterface* container, QAccessible::Role role,
                      std::function<QRect()> area);

    // Hands `leaf` to Qt's register of interfaces, which owns it from then on; returns its id.
    static QAccessible::Id adopt(VirtualAccessible* leaf);
    // Lets go of the leaf registered under `id`, unless Qt has already (as it does at exit).
    static void release(QAccessible::Id id);

    void setName(const QString& name) { name_ = name; }
    void setDescription(const QString& description) { description_ = description; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isHidden() const { return hidden_; }

    bool isValid() const override { return container_ && container_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return container_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

private:
    QAccessibleInterface* container_;
    QAccessible::Role role_;
    std::function<QRect()> area_;
    QString name_;
    QString description_;
    bool hidden_ = false;
};
