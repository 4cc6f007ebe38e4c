// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A control that takes no input and that its window paints: a frame, a bar or a picture. It
// keeps the name a screen reader reads for it and answers for it through an accessible
// interface of its own, so that renaming it while no assistive technology listens costs a
// string assignment. Qt's own accessible name announces every change, and Qt 6.4 builds a list
// on the heap to find the control's interface each time.

#include <QString>
#include <QWidget>

class PaintedControl : public QWidget {
    Q_OBJECT

public:
    explicit PaintedControl(QWidget* parent);

    const QString& spokenName() const { return spokenName_; }
    void setSpokenName(const QString& name);

private:
    QString spokenName_;
};
