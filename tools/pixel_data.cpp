// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "pixel_data.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

namespace art {

namespace {

// Qt's JPEG reader reports a damaged stream only as a warning of its logging category (off
// unless asked for), and hands back the rows it could not read filled with grey; while a picture
// is read those warnings are taken as the failure they are.
QStringList readerWarnings;
QtMessageHandler previousHandler = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArrayView(context.category).startsWith("qt.gui.imageio")) {
        readerWarnings << message;
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

QString identifier(const QString& file)
{
    QString name;
    bool upper = false;
    for (QChar c : file.section(u'.', 0, 0)) {
        if (!c.isLetterOrNumber()) {
            upper = true;
            continue;
        }
        name += upper ? c.toUpper() : c;
        upper = false;
    }
    return name;
}

// The colours of an indexed rendition in the order they first appear, row by row; empty when
// the picture has more than 256.
QList<QRgb> colourTable(const QImage& image)
{
    QList<QRgb> table;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (!table.contains(c)) {
                if (table.size() == 256) return {};
                table << c;
            }
        }
    return table;
}

QString hex(QRgb c)
{
    return QStringLiteral("0x%1").arg(c, 8, 16, QLatin1Char('0'));
}

// The definitions of one picture's arrays, and the initialiser of its BuiltInPicture.
QString writeOne(QTextStream& out, const QString& file, const QImage& image)
{
    const QString name = identifier(file);
    const QList<QRgb> table = colourTable(image);
    const bool alpha = image.hasAlphaChannel();
    out << "\n// " << file << ": " << image.width() << " x " << image.height() << ", ";
    if (!table.isEmpty()) {
        out << table.size() << " colours\n";
        out << "constexpr QRgb " << name << "Colours[] = {";
        for (int i = 0; i < table.size(); ++i)
            out << (i % 6 ? " " : "\n    ") << hex(table[i]) << ",";
        out << "\n};\n";
        // Rows padded to four bytes, as QImage wants them.
        const int stride = (image.width() + 3) & ~3;
        const int perLine = table.size() <= 10 ? 32 : 16;
        out << "alignas(4) constexpr uchar " << name << "Pixels[] = {";
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < stride; ++x) {
                const int index = x < image.width() ? int(table.indexOf(image.pixel(x, y))) : 0;
                out << (x % perLine ? "" : "\n    ") << index << ",";
            }
        }
        out << "\n};\n";
        return QStringLiteral("{%1, %2, %3Pixels, %3Colours, %4, %5}")
            .arg(image.width())
            .arg(image.height())
            .arg(name)
            .arg(table.size())
            .arg(alpha ? "true" : "false");
    }
    out << "one QRgb a pixel\n";
    out << "constexpr QRgb " << name << "Pixels[] = {";
    int i = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out << (i++ % 8 ? " " : "\n    ") << hex(image.pixel(x, y)) << ",";
    out << "\n};\n";
    return QStringLiteral("{%1, %2, %3Pixels, nullptr, 0, %4}")
        .arg(image.width())
        .arg(image.height())
        .arg(name)
        .arg(alpha ? "true" : "false");
}

}  // namespace

QImage readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    file.seek(0);
    readerWarnings.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*.warning=true"));
    previousHandler = qInstallMessageHandler(recordWarning);
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    qInstallMessageHandler(previousHandler);
    if (image.isNull())
        throw std::runtime_error(path.toStdString() + ": " + reader.errorString().toStdString());
    if (!readerWarnings.isEmpty())
        throw std::runtime_error(path.toStdString() + ": " + readerWarnings.front().toStdString());
    // The JPEG reader stops after the last row; a stream cut just before its end is caught here.
    if (reader.format() == "jpeg" && !bytes.endsWith(QByteArrayLiteral("\xFF\xD9")))
        throw std::runtime_error(path.toStdString() + ": the stream ends before its end marker");
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

void writePixelData(const QString& dir, const QString& output, const PixelData& data)
{
    QString text;
    QTextStream out(&text);
    out << "// SPDX-FileCopyrightText: 2026 TRV3 developers\n"
        << "// SPDX-License-Identifier: MIT\n"
        << "// The pixels of the pictures named below, written from their files beside this one "
           "by\n"
        << "// the art tools (tools/README.md): edit the pictures and write this again rather "
           "than\n"
        << "// edit it.\n"
        << "#include \"widgets/BuiltInPicture.h\"\n\nnamespace {\n";
    QStringList pictures;
    for (const QString& file : data.files)
        pictures << writeOne(out, file, readPicture(dir + u'/' + file));
    out << "\n}  // namespace\n\n";
    if (data.array) {
        out << "const std::array<BuiltInPicture, " << pictures.size()
            << "> BuiltInPictures::" << data.member << "{{\n";
        for (const QString& p : pictures)
            out << "    " << p << ",\n";
        out << "}};\n";
    } else {
        out << "const BuiltInPicture BuiltInPictures::" << data.member << pictures.front() << ";\n";
    }
    out.flush();

    QSaveFile file(dir + u'/' + output);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

PixelData numberPicturesData()
{
    PixelData data{QStringLiteral("numbers"), {}, true};
    for (int n = 1; n <= 8; ++n)
        data.files << QStringLiteral("number-%1.png").arg(n);
    return data;
}

PixelData iconData()
{
    return {QStringLiteral("icon"), {QStringLiteral("icon-32.png")}, false};
}

PixelData logoData()
{
    return {QStringLiteral("logo"), {QStringLiteral("logo.jpg")}, false};
}

}  // namespace art
