// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The prediction the main window shows for a selection: the axis bracket in the axis frame, the
// dial's partner brackets in the partner frames, and the texts that say it (what a screen reader
// speaks, the line Ctrl+C copies, each picture's name). A plain value without widgets; the window
// draws it, and its accessible interfaces and the clipboard read the same one.

#include "engine/Engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class Prediction {
public:
    // The axis frame, then partner frames 1 to 4.
    static constexpr int kFrames = 5;

    // Nothing shown.
    Prediction() = default;
    // What the dial's answer `answer` shows under bracket system `wakuMode` (0 eight brackets,
    // 1 six) with the axis list on row `axisRow` (-1 when none is selected): the picture of that
    // row's bracket in the axis frame, and in partner frame k + 1 the bracket of slot k, or nothing
    // where the system has no such frame or the slot holds no bracket of the system.
    Prediction(std::int32_t wakuMode, const DialResult& answer, int axisRow);

    // Asks the dial (DialSelect, with the window's record) for bracket system `wakuMode`, bet
    // style `kaimeMode` and axis index `jikuIndex`, and shows its answer with the axis list on
    // row `axisRow`, which the window keeps equal to the axis index. When the dial refuses the
    // selection (a value out of range) the prediction is failed(), shows nothing, and the record
    // is as it was.
    static Prediction ask(DialResult& record, std::int32_t wakuMode, std::int32_t kaimeMode,
                          std::int32_t jikuIndex, int axisRow);

    bool failed() const { return failed_; }
    // The bracket that frame `frame` shows (0 the axis frame, 1 to 4 the partner frames), or 0.
    int bracketIn(int frame) const;
    // "軸 3枠、相手 2、1、5、8": empty when no axis is shown.
    QString phrase() const;
    // "枠連 3 - 2,1,5,8 (4点)": empty when no axis is shown.
    QString line() const;
    // "軸 3枠" for the axis frame, "相手1 2枠" for a partner frame: empty for an empty frame.
    QString pictureName(int frame) const;

private:
    // The partners shown, frame by frame, as numbers.
    QStringList partners() const;

    std::array<int, kFrames> brackets_{};
    bool failed_ = false;
};
