// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/ClientArea.h"

#include <algorithm>
#include <tuple>

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {}

bool ClientArea::Boxes::operator==(const Boxes& other) const
{
    return count == other.count && std::equal(box.begin(), box.begin() + count, other.box.begin());
}

void ClientArea::invalidate(const QRect& box)
{
    if (box.isEmpty()) return;
    if (batches_ == 0) {
        update(box);
        return;
    }
    for (int i = 0; i < pending_.count; ++i)
        if (pending_.box[std::size_t(i)].contains(box)) return;
    if (pending_.count == kMaxBoxes)  // more than a change of the window's controls makes
        pending_.box[kMaxBoxes - 1] |= box;
    else
        pending_.box[std::size_t(pending_.count++)] = box;
}

ClientArea::Batch::Batch(ClientArea* area) : area_(area)
{
    ++area_->batches_;
}

ClientArea::Batch::~Batch()
{
    area_->endBatch();
}

void ClientArea::endBatch()
{
    if (--batches_ > 0 || pending_.count == 0) return;
    update(unionOf(pending_));
    pending_.count = 0;
}

const QRegion& ClientArea::unionOf(Boxes& boxes)
{
    // In one order whatever the order of the changes, so that a union made before is found.
    std::sort(boxes.box.begin(), boxes.box.begin() + boxes.count,
              [](const QRect& a, const QRect& b) {
                  return std::tuple(a.top(), a.left(), a.bottom(), a.right()) <
                         std::tuple(b.top(), b.left(), b.bottom(), b.right());
              });
    for (const Union& known : unions_)
        if (known.boxes == boxes) return known.region;
    Union& made = unions_[nextUnion_];
    nextUnion_ = (nextUnion_ + 1) % unions_.size();
    made.boxes = boxes;
    made.region = QRegion();
    for (int i = 0; i < boxes.count; ++i)
        made.region += boxes.box[std::size_t(i)];
    return made.region;
}
