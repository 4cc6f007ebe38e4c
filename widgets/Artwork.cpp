// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/Artwork.h"

#include "widgets/PlainPng.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <array>
#include <bitset>
#include <utility>

namespace {

// Qt's JPEG reader reports a damaged stream only as a warning of its logging category, and
// hands back the rows it could not read filled with grey. While one decode runs, those warnings
// are taken as the failure they are.
constexpr char kJpegCategory[] = "qt.gui.imageio.jpeg";

struct JpegWarnings {
    QtMessageHandler previous = nullptr;
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
    QString first;
    int count = 0;
};
JpegWarnings* activeWarnings = nullptr;

void enableJpegWarnings(QLoggingCategory* category)
{
    if (qstrcmp(category->categoryName(), kJpegCategory) == 0)
        category->setEnabled(QtWarningMsg, true);
    else if (activeWarnings && activeWarnings->previousFilter)
        activeWarnings->previousFilter(category);
}

void recordJpegWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (activeWarnings && context.category && qstrcmp(context.category, kJpegCategory) == 0) {
        if (activeWarnings->count++ == 0) activeWarnings->first = message;
        return;
    }
    if (activeWarnings && activeWarnings->previous)
        activeWarnings->previous(type, context, message);
}

// One of the PNG pictures built in. Ours are written in the plain form that is read without Qt's
// image reader, which the first frame then never loads; any other is left to that reader.
QPixmap builtInPng(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QImage image = PlainPng::read(bytes);
    if (image.isNull()) image = QImage::fromData(bytes, "PNG");
    return QPixmap::fromImage(std::move(image));
}

}  // namespace

void Artwork::load()
{
    // Built into a static library, the pictures are registered by hand, once.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(trv3);
        return true;
    }();
    (void)loaded;
}

const QIcon& Artwork::programIcon()
{
    load();
    static const QIcon icon(builtInPng(QStringLiteral(":/trv3/icon-32.png")));
    return icon;
}

const QPixmap& Artwork::numberPicture(int bracket)
{
    load();
    if (bracket < 1 || bracket > 8) throw ArtworkError("no number picture for that bracket");
    static std::array<QPixmap, 8> pictures;
    static std::bitset<8> decoded;
    const auto i = std::size_t(bracket - 1);
    if (!decoded[i]) {
        pictures[i] = builtInPng(QStringLiteral(":/trv3/number-%1.png").arg(bracket));
        decoded[i] = true;
    }
    return pictures[i];
}

QImage Artwork::decodeJpeg(const QByteArray& bytes)
{
    JpegWarnings warnings;
    activeWarnings = &warnings;
    warnings.previous = qInstallMessageHandler(recordJpegWarning);
    warnings.previousFilter = QLoggingCategory::installFilter(enableJpegWarnings);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    QImage image = reader.read();
    QLoggingCategory::installFilter(warnings.previousFilter);
    qInstallMessageHandler(warnings.previous);
    activeWarnings = nullptr;

    if (image.isNull()) throw ArtworkError(("JPEG: " + reader.errorString()).toStdString());
    if (warnings.count > 0) throw ArtworkError(("JPEG: " + warnings.first).toStdString());
    // The reader stops after the last row; a stream cut just before its end is caught here.
    if (!bytes.endsWith(QByteArrayLiteral("\xFF\xD9")))
        throw ArtworkError("JPEG: the stream ends before its end-of-image marker");
    return image.convertToFormat(QImage::Format_RGB32);
}

const QPixmap& Artwork::logo()
{
    load();
    static const QPixmap picture = [] {
        QFile file(QStringLiteral(":/trv3/logo.jpg"));
        if (!file.open(QIODevice::ReadOnly)) throw ArtworkError("JPEG: the logo is missing");
        return QPixmap::fromImage(decodeJpeg(file.readAll()));
    }();
    return picture;
}
