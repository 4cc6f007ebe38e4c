// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Counts the paint events that a set of widgets receive: proof that a timed stretch did, or did
// not, paint.

#include <QObject>

class QWidget;

class PaintCount : public QObject {
public:
    template <typename Widgets> explicit PaintCount(const Widgets& widgets)
    {
        for (QWidget* widget : widgets)
            watch(widget);
    }

    long total() const { return total_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    long total_ = 0;
};
