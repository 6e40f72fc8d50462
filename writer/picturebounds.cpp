#include "picturebounds.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <new>

namespace {

void setpng(QImageReader &reader)
{
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
}

// Whether the file at path starts with the signature of every PNG file.
bool startsaspng(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// Decodes the PNG picture at path; null when it does not decode, or does
// not decode to size.
QImage decodedpng(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    setpng(reader);
    QImage picture = reader.read();
    return picture.size() == size ? picture : QImage();
}

// What the reader takes beside the picture while it decodes: its rows, its
// inflater's window and the like, a few hundred KiB for the largest source.
const qint64 decodingroom = 4 << 20;

// Whether there is memory now to decode a picture of size in format: room
// for the picture and for the reader's own buffers at once.
bool roomtodecode(const QSize &size, QImage::Format format)
{
    const QImage picture(size, format == QImage::Format_Invalid ? QImage::Format_RGBA64 : format);
    if (picture.isNull())
        return false;
    try {
        const QByteArray buffers(int(decodingroom), Qt::Uninitialized);
        return !buffers.isNull();
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

bool picturefits(qint64 width, qint64 height)
{
    if (width < 0 || height < 0 || width > largestpictureside || height > largestpictureside)
        return false;
    return width * height <= largestpicturearea;
}

bool sourcefits(const QSize &size)
{
    return size.isValid() && qint64(size.width()) * size.height() <= largestsourcearea;
}

QSize pngsize(const QString &path)
{
    QImageReader reader(path);
    setpng(reader);
    return reader.size();
}

SourcePicture readsourcepicture(const QString &path)
{
    using Problem = SourcePicture::Problem;
    SourcePicture read;
    QImageReader reader(path);
    setpng(reader);
    // Asked before decoding: a header may claim billions of pixels.
    read.size = reader.size();
    if (!read.size.isValid() || read.size.isEmpty()) {
        read.problem = startsaspng(path) ? Problem::Unreadable : Problem::NotPng;
        return read;
    }
    if (!sourcefits(read.size)) {
        read.problem = Problem::TooLarge;
        return read;
    }
    const QImage::Format format = reader.imageFormat();
    read.picture = decodedpng(path, read.size);
    if (!read.picture.isNull())
        return read;
    // The reader says the same when an allocation failed as when the data
    // is broken. Data that decodes when asked again was good: the first
    // time ran out of memory. Nor did data fail that cannot be decoded for
    // want of room right now.
    const bool gooddata = !decodedpng(path, read.size).isNull();
    read.problem = gooddata || !roomtodecode(read.size, format) ? Problem::OutOfMemory : Problem::Unreadable;
    return read;
}

std::optional<QRect> partinside(qint64 x, qint64 y, qint64 w, qint64 h, const QRect &bounds)
{
    if (w < 0 || h < 0)
        return std::nullopt;
    const qint64 left = std::max<qint64>(x, bounds.left());
    const qint64 top = std::max<qint64>(y, bounds.top());
    const qint64 right = std::min(x + w, qint64(bounds.left()) + bounds.width());
    const qint64 bottom = std::min(y + h, qint64(bounds.top()) + bounds.height());
    if (right < left || bottom < top)
        return std::nullopt;
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}
