// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "PaintCount.h"

#include <QEvent>
#include <QWidget>

void PaintCount::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool PaintCount::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) ++total_;
    return QObject::eventFilter(watched, event);
}
