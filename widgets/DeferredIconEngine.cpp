// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/DeferredIconEngine.h"

#include <QPainter>

#include <utility>

// Holds only the factory; nothing is built until the first call that needs the icon.
DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

QIcon& DeferredIconEngine::icon()
{
    // The factory is taken out before it runs, so it runs once at most. Every later call,
    // including one made while it is still running, gets icon_ as it stands.
    if (make_) icon_ = std::exchange(make_, nullptr)();
    return icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state)
{
    // QIcon::paint has already placed the rectangle by the actual size.
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The requested size is taken as device-independent pixels at a pixel ratio of 1.
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale)
{
    // `size` is in device pixels, as QIcon asks its engine.
    return icon().pixmap(size / scale, scale, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    // The icon is made first, so the added pixmap joins it rather than being overwritten when the
    // factory later fills icon_.
    icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                 QIcon::State state)
{
    icon().addFile(fileName, size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

bool DeferredIconEngine::isNull()
{
    // Whether the icon is null can't be known without making it, so asking makes it.
    return icon().isNull();
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const
{
    // A copy made before the icon exists holds its own copy of the factory and runs it separately;
    // a copy made after holds the made icon.
    return new DeferredIconEngine(*this);
}
