// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What assistive technology reads of the main window: its captions and lists in reading order
// and the prediction it shows. The main window offers it; the accessible interfaces read it,
// so they need to know nothing else of the window.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

class PredictionReadout {
public:
    // The axis frame and the partner frames 1 to 4.
    static constexpr int kPictureFrames = 5;

    // The area below the menu bar, whose children the captions, lists and pictures are; nullptr
    // before it is built.
    virtual QWidget* clientArea() const = 0;
    // Each caption followed by its list, in reading order.
    virtual QList<QWidget*> readingOrder() const = 0;
    // The prediction as a screen reader speaks it, "軸 3枠、相手 2、1、5、8"; empty when no axis
    // picture is shown.
    virtual QString predictionPhrase() const = 0;
    // The name of the picture in frame `frame` ("軸 3枠", "相手2 1枠"), empty when it shows none,
    // and where that picture stands in the client area.
    virtual QString pictureName(int frame) const = 0;
    virtual QRect picturePlace(int frame) const = 0;

protected:
    ~PredictionReadout() = default;
};
