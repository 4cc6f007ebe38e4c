// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The area below a window's menu bar, whose children are the window's controls. What a change
// of the controls leaves to repaint can be gathered: while a Batch lives, the boxes handed to
// invalidate() are collected, and one repaint of their union is requested when it ends. Asked
// box by box, Qt would grow a region on the heap for each.

#include <QRegion>
#include <QWidget>

#include <array>

class ClientArea : public QWidget {
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent);

    // Repaint `box` (in this area's coordinates): at once, or when the batch ends.
    void invalidate(const QRect& box);

    class Batch {
    public:
        explicit Batch(ClientArea* area);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ClientArea* area_;
    };

private:
    static constexpr int kMaxBoxes = 8;
    struct Boxes {
        std::array<QRect, kMaxBoxes> box{};
        int count = 0;
        bool operator==(const Boxes& other) const;
    };
    // A union made before, kept so that the same change again takes no new region.
    struct Union {
        Boxes boxes;
        QRegion region;
    };

    void endBatch();
    const QRegion& unionOf(Boxes& boxes);

    int batches_ = 0;
    Boxes pending_;
    std::array<Union, 4> unions_{};
    std::size_t nextUnion_ = 0;
};
