/*
 * Encodes a QString as UTF-8 in two passes. The first sums each character's byte count in a 64-bit
 * total, so a size past int's range throws std::bad_alloc instead of wrapping. The second writes
 * the bytes into a buffer of exactly that size.
 */
#include "utf8text.h"

#include <limits>
#include <new>

namespace fileio {

namespace {

bool pairs(const QChar *chars, int at, int size)
{
    return chars[at].isHighSurrogate() && at + 1 < size && chars[at + 1].isLowSurrogate();
}

} // namespace

QByteArray utf8(const QString &text)
{
    const QChar *const chars = text.constData();
    const int size = text.size();
    qint64 bytes = 0;
    for (int i = 0; i < size; ++i) {
        const ushort code = chars[i].unicode();
        if (pairs(chars, i, size)) {
            bytes += 4;
            ++i;
        } else if (chars[i].isSurrogate()) {
            // Qt writes a surrogate without its pair in a way of its own;
            // no text the tool reads holds one.
            return text.toUtf8();
        } else {
            bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        }
    }
    if (bytes >= std::numeric_limits<int>::max())
        throw std::bad_alloc();
    QByteArray encoded;
    encoded.resize(int(bytes));
    uchar *out = reinterpret_cast<uchar *>(encoded.data());
    for (int i = 0; i < size; ++i) {
        const uint code = pairs(chars, i, size) ? QChar::surrogateToUcs4(chars[i], chars[i + 1]) : chars[i].unicode();
        // Only a paired surrogate yields a code above U+FFFF, so this skips its low half, as the
        // counting pass did.
        if (code > 0xffff)
            ++i;
        // Each range takes one more byte; U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 |
        // (0xE9 & 0x3F) = 0xA9.
        if (code < 0x80) {
            *out++ = uchar(code);
        } else if (code < 0x800) {
            *out++ = uchar(0xc0 | (code >> 6));
            *out++ = uchar(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            *out++ = uchar(0xe0 | (code >> 12));
            *out++ = uchar(0x80 | ((code >> 6) & 0x3f));
            *out++ = uchar(0x80 | (code & 0x3f));
        } else {
            *out++ = uchar(0xf0 | (code >> 18));
            *out++ = uchar(0x80 | ((code >> 12) & 0x3f));
            *out++ = uchar(0x80 | ((code >> 6) & 0x3f));
            *out++ = uchar(0x80 | (code & 0x3f));
        }
    }
    return encoded;
}

} // namespace fileio
