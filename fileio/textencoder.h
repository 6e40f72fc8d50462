#pragma once
// Writing text back in the encoding a file was read in: the file keeps its
// byte-order mark and its encoding, and a character the encoding has no
// bytes for is never written as a "?".
#include <QByteArray>
#include <QString>

#include <functional>

namespace fileio {

// The byte-order mark that bytes, read in encoding (as decodexml names
// it), begin with; empty when they begin with none.
QByteArray byteordermark(const QByteArray &bytes, const QByteArray &encoding);

// Whether encoding has bytes for the character (a code point) that read
// back as it.
bool canencode(const QByteArray &encoding, uint character);

// canencode for one encoding, remembering each character's answer: a value
// of megabytes asks about the same few characters again and again, and
// each answer takes a round trip through the converter.
std::function<bool(uint)> encodablein(const QByteArray &encoding);

// text in encoding, without a byte-order mark: false, with bytes empty,
// when they would not read back as text (a character the encoding lacks).
// UTF-32 is encoded here: Qt 5's encoder puts NULs after each pair of
// surrogates.
bool encodetext(const QString &text, const QByteArray &encoding, QByteArray *bytes);

// Whether encoding keeps a state from one character to the next (escape
// sequences that switch its character set, base64 runs): there a
// character's bytes depend on what stands before it.
bool keepsstate(const QByteArray &encoding);

} // namespace fileio
