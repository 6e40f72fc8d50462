/*
 * Turns text back into bytes of a named encoding and answers which characters that encoding can
 * hold. encodetext writes UTF-32 with its own loop and UTF-8 through utf8, and hands every other
 * encoding to a QTextCodec encoder; for encodings outside the Unicode family it then decodes the
 * bytes with decodein and refuses any that do not give back the same text. canencode runs that
 * same round trip for one code point, and encodablein wraps it with a cache.
 */
#include "textencoder.h"

#include <QHash>
#include <QScopedPointer>
#include <QTextCodec>
#include <QtEndian>

#include <memory>

#include "decoding.h"
#include "utf8text.h"

namespace fileio {

namespace {

bool isutf32(const QByteArray &encoding)
{
    return encoding == "UTF-32LE" || encoding == "UTF-32BE";
}

// The encodings that have bytes for every character and write each one way.
bool isunicode(const QByteArray &encoding)
{
    return encoding == "UTF-8" || encoding.startsWith("UTF-16") || isutf32(encoding);
}

// Each code point takes four bytes in the chosen order: "A" (U+0041) becomes 00 00 00 41
// big-endian and 41 00 00 00 little-endian.
QByteArray utf32(const QString &text, bool bigendian)
{
    const QVector<uint> points = text.toUcs4();
    QByteArray bytes(points.size() * 4, Qt::Uninitialized);
    uchar *out = reinterpret_cast<uchar *>(bytes.data());
    for (const uint point : points) {
        if (bigendian)
            qToBigEndian<quint32>(point, out);
        else
            qToLittleEndian<quint32>(point, out);
        out += 4;
    }
    return bytes;
}

} // namespace

QByteArray byteordermark(const QByteArray &bytes, const QByteArray &encoding)
{
    static const QPair<const char *, QByteArray> marks[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF")},           {"UTF-16LE", QByteArray("\xFF\xFE")},
        {"UTF-16BE", QByteArray("\xFE\xFF")},            {"UTF-32LE", QByteArray("\xFF\xFE\x00\x00", 4)},
        {"UTF-32BE", QByteArray("\x00\x00\xFE\xFF", 4)}};
    for (const auto &mark : marks) {
        // The name must match as well as the bytes: UTF-32LE's mark begins with UTF-16LE's FF FE,
        // so matching on bytes alone could return the shorter mark for the wrong encoding.
        if (encoding == mark.first && bytes.startsWith(mark.second))
            return mark.second;
    }
    return QByteArray();
}

bool canencode(const QByteArray &encoding, uint character)
{
    // Half of a character alone reads back as no character at all.
    if (QChar::isSurrogate(character))
        return false;
    if (isunicode(encoding))
        return true;
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec)
        return false;
    const QString text = QString::fromUcs4(&character, 1);
    // IgnoreHeader keeps a byte-order mark out of the bytes, and invalidChars counts the
    // characters the codec could not map.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    QString back;
    return state.invalidChars == 0 && decodein(encoding, bytes, &back) && back == text;
}

std::function<bool(uint)> encodablein(const QByteArray &encoding)
{
    if (isunicode(encoding))
        return [](uint character) { return !QChar::isSurrogate(character); };
    // Held through a shared pointer so that every copy of the returned function fills and reads
    // one cache.
    auto answers = std::make_shared<QHash<uint, bool>>();
    return [encoding, answers](uint character) {
        auto known = answers->constFind(character);
        if (known == answers->constEnd())
            known = answers->insert(character, canencode(encoding, character));
        return known.value();
    };
}

bool keepsstate(const QByteArray &encoding)
{
    return encoding == "ISO-2022-JP" || encoding == "UTF-7";
}

bool encodetext(const QString &text, const QByteArray &encoding, QByteArray *bytes)
{
    bytes->clear();
    if (isutf32(encoding)) {
        *bytes = utf32(text, encoding == "UTF-32BE");
        return true;
    }
    if (encoding == "UTF-8") {
        *bytes = utf8(text);
        return true;
    }
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec)
        return false;
    QScopedPointer<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
    QByteArray encoded = encoder->fromUnicode(text);
    // Read back as the next Apply will read it: bytes the decoding refuses
    // would leave a host that is never read again.
    QString back;
    // Unicode encodings (UTF-16 here) skip the read-back and rely on the encoder's failure flag
    // alone.
    if (encoder->hasFailure() || (!isunicode(encoding) && (!decodein(encoding, encoded, &back) || back != text)))
        return false;
    *bytes = std::move(encoded);
    return true;
}

} // namespace fileio
