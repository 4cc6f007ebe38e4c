// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A picture that its window shows as it is built and never moves, hides or changes (the About
// window's logo): a plain widget showing its pixmap unscaled at its top-left corner. On a dense
// display each pixel of the pixmap becomes a block of whole device pixels, never a blur, which a
// QLabel does not promise.

#include <QPixmap>
#include <QWidget>

class StaticPicture : public QWidget {
    Q_OBJECT

public:
    explicit StaticPicture(QWidget* parent);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};
