// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "main/Prediction.h"

Prediction::Prediction(std::int32_t wakuMode, const DialResult& answer, int axisRow)
{
    // Any of the eight pictures may stand in the axis frame.
    if (axisRow >= 0 && axisRow < 8) brackets_[0] = axisRow + 1;
    const int brackets = wakuMode == 0 ? 8 : 6;
    const int partnerFrames = wakuMode == 0 ? 4 : 3;
    for (int slot = 0; slot < partnerFrames; ++slot) {
        const std::int32_t v = answer.slots[std::size_t(slot)];
        if (v >= 1 && v <= brackets) brackets_[std::size_t(slot + 1)] = v;
    }
}

Prediction Prediction::ask(DialResult& record, std::int32_t wakuMode, std::int32_t kaimeMode,
                           std::int32_t jikuIndex, int axisRow)
{
    if (DialSelect(record, wakuMode, kaimeMode, jikuIndex) == 0)
        return Prediction(wakuMode, record, axisRow);
    Prediction refused;
    refused.failed_ = true;
    return refused;
}

int Prediction::bracketIn(int frame) const
{
    return frame >= 0 && frame < kFrames ? brackets_[std::size_t(frame)] : 0;
}

QStringList Prediction::partners() const
{
    QStringList partners;
    for (int frame = 1; frame < kFrames; ++frame)
        if (const int v = brackets_[std::size_t(frame)]) partners << QString::number(v);
    return partners;
}

QString Prediction::phrase() const
{
    if (brackets_[0] == 0) return QString();
    return QStringLiteral("軸 %1枠、相手 %2").arg(brackets_[0]).arg(partners().join(u'、'));
}

QString Prediction::line() const
{
    if (brackets_[0] == 0) return QString();
    const QStringList shown = partners();
    return QStringLiteral("枠連 %1 - %2 (%3点)")
        .arg(brackets_[0])
        .arg(shown.join(u','))
        .arg(shown.size());
}

QString Prediction::pictureName(int frame) const
{
    const int bracket = bracketIn(frame);
    if (bracket == 0) return QString();
    return frame == 0 ? QStringLiteral("軸 %1枠").arg(bracket)
                      : QStringLiteral("相手%1 %2枠").arg(frame).arg(bracket);
}
