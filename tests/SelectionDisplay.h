// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What a person sees of the main window's selection, as one line of text to compare before and
// after a gesture: the three boxes, the stored choice and where each shown picture stands.

#include "main/MainUnit.h"
#include "widgets/Picture.h"

#include <QComboBox>
#include <QStringList>

inline QString selectionDisplay(const TMainForm& form)
{
    QStringList parts{form.cb_Waku->currentText(), form.cb_Kaime->currentText(),
                      form.cb_Jiku->currentText(),
                      QStringLiteral("state %1/%2/%3")
                          .arg(form.WakuMode)
                          .arg(form.KaimeMode)
                          .arg(form.JikuIndex)};
    const Picture* const all[] = {form.img_N1, form.img_N2, form.img_N3, form.img_N4,
                                  form.img_N5, form.img_N6, form.img_N7, form.img_N8};
    for (int i = 0; i < 8; ++i)
        if (!all[i]->isHidden())
            parts << QStringLiteral("%1@%2,%3").arg(i + 1).arg(all[i]->x()).arg(all[i]->y());
    return parts.join(u' ');
}
