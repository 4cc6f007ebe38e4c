// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What assistive technology finds in the main window's client area, in reading order: each
// caption with its list, then the prediction once, as pictures ("軸 3枠", "相手1 2枠", ...), then
// the last announcement. Frames and connector bars are drawing only and are left out; the
// pictures are children of this interface, whatever paints them.

#include "accessibility/ListedChildrenAccessible.h"
#include "accessibility/PredictionReadout.h"

#include <QPointer>

#include <array>
#include <vector>

class QComboBox;
class VirtualAccessible;

class ClientAreaAccessible : public ListedChildrenAccessible {
public:
    ClientAreaAccessible(QWidget* area, const PredictionReadout* form);
    ~ClientAreaAccessible() override;

    // Lets assistive technology ask the main window's components for these interfaces.
    static void install();
    // Tells listening assistive technology that the selection has changed, by a pick in
    // `picked` or by the menu: the lists' names and descriptions, the pictures, and then an
    // announcement of the picked value and the new prediction. Does nothing when none listens.
    static void selectionChanged(const PredictionReadout& form, const QComboBox* picked);

    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QList<QAccessibleInterface*> children() const override;
    // Brings the pictures' names and visibility into step with what the window shows.
    void refresh() const;
    void announce(const QComboBox* picked);

    const PredictionReadout* form_;
    // The axis picture, then the pictures of partner frames 1 to 4.
    std::array<VirtualAccessible*, PredictionReadout::kPictureFrames> pictures_{};
    std::array<bool, PredictionReadout::kPictureFrames> announcedHidden_{};
    // Says the value of the list last picked and the prediction; it follows the window's state
    // when asked, also after changes made while no one listened.
    VirtualAccessible* announcement_ = nullptr;
    QPointer<const QComboBox> lastPicked_;
    std::vector<QAccessible::Id> ids_;  // of the children above, which Qt's register owns
};
