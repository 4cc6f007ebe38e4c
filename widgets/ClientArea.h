// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The area below a window's menu bar. Its child widgets are the window's controls that take
// input; the frames, bars and pictures are windowless controls (GraphicControl) that it paints
// itself, in the order they were made, in its one paint event.
//
// The boxes that changing controls leave to repaint are gathered and asked of Qt together, once
// control returns to the event loop (before anything is painted), as QWidget gathers its own
// update() calls. Asked box by box, Qt would grow a region on the heap for each.

#include <QRegion>
#include <QWidget>

#include <array>
#include <vector>

class GraphicControl;

class ClientArea : public QWidget {
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent);
    ~ClientArea() override;

    // The windowless controls in paint order, the bottom one first.
    const std::vector<GraphicControl*>& controls() const { return controls_; }
    // The topmost visible windowless control at `point`, or nullptr.
    GraphicControl* controlAt(const QPoint& point) const;

    // Repaints `box` (in this area's coordinates) before the next frame is painted.
    void invalidate(const QRect& box);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class GraphicControl;
    void add(GraphicControl* control);
    void remove(GraphicControl* control);
    void requestRepaint();

    static constexpr int kMaxBoxes = 8;
    struct Boxes {
        std::array<QRect, kMaxBoxes> box{};
        int count = 0;
        bool operator==(const Boxes& other) const;
    };

    std::vector<GraphicControl*> controls_;
    Boxes pending_;
    // The last region asked for and its boxes: a change of the prediction leaves the same boxes
    // to repaint pick after pick, and asks again without a new region.
    Boxes lastBoxes_;
    QRegion lastRegion_;
};
