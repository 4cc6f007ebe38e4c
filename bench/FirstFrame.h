// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The mark of a program's first frame, for the start-up benchmark: once every watched widget has
// been painted and the window system holds the result, it reports the time on the steady clock
// and ends the program. bench_startup reads the clock just before it starts the program, so the
// difference is start to first frame, without the shutdown that follows.

#include <QList>
#include <QObject>

class QWidget;

class FirstFrame : public QObject {
public:
    // `widgets` must all be shown in the first frame; they are watched, not owned.
    explicit FirstFrame(const QList<QWidget*>& widgets, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QList<QObject*> unpainted_;
};
