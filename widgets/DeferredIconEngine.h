// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// An icon made only when it is first needed: painted, asked for a pixmap, its sizes or its name.
// Until then holding it costs nothing, where a stock icon reads its files (and the first time,
// loads every image format plugin) as soon as it is made. Once made, every question goes to it.

#include <QIcon>
#include <QIconEngine>

#include <functional>

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    DeferredIconEngine(const DeferredIconEngine& other) = default;
    QIcon& icon();

    std::function<QIcon()> make_;  // empty once the icon is made
    QIcon icon_;
};
