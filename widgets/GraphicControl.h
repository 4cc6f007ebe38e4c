// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A windowless control: a box in a client area, a visibility and a way to paint itself, and
// nothing of a window (no events, no focus, nothing the window system knows of). The client area
// keeps its controls in the order they were made and paints the visible ones, bottom first, in
// its own paint event; a control that changes only asks the area to repaint its box. So showing,
// hiding or moving one costs a flag and a repaint request, never a question to the window system.
//
// The calls are a widget's (move, setVisible, isVisible, geometry, ...) and mean the same; a
// control starts shown, as a widget does in a window that is not up yet.

#include <QObject>
#include <QRect>

class ClientArea;
class QPainter;

class GraphicControl : public QObject {
    Q_OBJECT

public:
    ~GraphicControl() override;

    QRect geometry() const { return geometry_; }
    QPoint pos() const { return geometry_.topLeft(); }
    QSize size() const { return geometry_.size(); }
    int x() const { return geometry_.x(); }
    int y() const { return geometry_.y(); }
    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }
    void setGeometry(const QRect& box);
    void move(int x, int y) { setGeometry(QRect(QPoint(x, y), size())); }
    void move(const QPoint& topLeft) { setGeometry(QRect(topLeft, size())); }
    void resize(int width, int height) { setGeometry(QRect(pos(), QSize(width, height))); }

    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Hidden by its own flag; visible when not hidden and its area is on screen.
    bool isHidden() const { return !visible_; }
    bool isVisible() const;

Q_SIGNALS:
    // It was shown or hidden.
    void visibilityChanged(bool visible);

protected:
    explicit GraphicControl(ClientArea* area);

    // Repaints its box, if it is shown.
    void update();

private:
    friend class ClientArea;
    // Paints it in the area's coordinates, inside its box, and leaves the painter as it was.
    virtual void paint(QPainter& painter) = 0;

    ClientArea* area_;  // nullptr once the area is going
    QRect geometry_;
    bool visible_ = true;
};
