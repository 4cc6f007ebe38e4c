// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The title bar that the program draws for itself where the compositor draws none (a native
// Wayland client, the About under KWin), found on a screenshot: its gradient, its height and the
// raised boxes of its buttons. For tst_e2e_wayland.

#include <QImage>
#include <QList>
#include <QRect>

#include <optional>

namespace wayland {

// Its colours at the left end, active and inactive, and the face of its buttons.
inline constexpr QRgb kActiveStart = qRgb(0, 0, 128), kInactiveStart = qRgb(128, 128, 128);
inline constexpr QRgb kButtonFaceOfCaption = qRgb(212, 208, 200);
inline constexpr int kCaptionHeight = 20;

inline bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 &&
           qAbs(qBlue(a) - qBlue(b)) <= 2;
}

// Along the caption's top row: the blue or grey run from one end of the window to the other.
inline bool onCaptionGradient(QRgb c, bool active)
{
    if (active) return qRed(c) <= 20 && qGreen(c) <= 140 && qBlue(c) >= 120;
    return qAbs(qRed(c) - qGreen(c)) <= 2 && qAbs(qGreen(c) - qBlue(c)) <= 2 && qRed(c) >= 126 &&
           qRed(c) <= 194;
}

struct Caption {
    QRect rect;
    bool active = false;
    int buttons = 0;  // the raised boxes at its right end
};

// Every caption of the program's own drawing on the screen.
inline QList<Caption> captions(const QImage& screen)
{
    QList<Caption> found;
    for (int y = 0; y + kCaptionHeight <= screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb c = screen.pixel(x, y);
            const bool active = near(c, kActiveStart);
            if (!active && !near(c, kInactiveStart)) continue;
            if ((x > 0 && near(screen.pixel(x - 1, y), c)) ||
                (y > 0 && near(screen.pixel(x, y - 1), c)))
                continue;
            bool column = true;
            for (int dy = 1; dy < kCaptionHeight && column; ++dy)
                column = near(screen.pixel(x, y + dy), c);
            if (!column) continue;
            int width = 1;
            while (x + width < screen.width() &&
                   onCaptionGradient(screen.pixel(x + width, y), active))
                ++width;
            if (width < 100) continue;
            Caption caption{QRect(x, y, width, kCaptionHeight), active, 0};
            // The buttons' top row of face, above their glyphs.
            const int faceRow = y + 4;
            for (int bx = x, run = 0; bx < x + width; ++bx) {
                run = near(screen.pixel(bx, faceRow), kButtonFaceOfCaption) ? run + 1 : 0;
                if (run == 8) ++caption.buttons;
            }
            found << caption;
            x += width;
        }
    }
    return found;
}

inline std::optional<Caption> captionOfWidth(const QImage& screen, int width)
{
    for (const Caption& caption : captions(screen))
        if (caption.rect.width() == width) return caption;
    return std::nullopt;
}

}  // namespace wayland
