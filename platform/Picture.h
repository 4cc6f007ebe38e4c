// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A picture control: shows its pixmap unscaled and opaque at the top-left corner. It can be
// moved edge by edge and shown or hidden; it never takes the focus.

#include <QPixmap>
#include <QWidget>

class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};
