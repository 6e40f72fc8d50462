#pragma once
// A file's text, and a count, as a message gives them.
#include <QString>

namespace fileio {

// The most characters of a file's text a message quotes: a person reads no
// more in a box, and a label of millions of characters freezes the window.
constexpr int quotedlength = 40;

// text as a message quotes it: whole up to quotedlength characters, cut
// there with "…" when longer (never between the halves of a surrogate
// pair). The message's line and column, or its context, say where it stands.
QString quoted(QStringView text);

// The longest path the system opens (Linux's PATH_MAX, in bytes, so never
// fewer characters).
constexpr int longestpath = 4096;

// A path as a message gives it: whole, as the user needs it to find the
// file, when the system could open it at all; quoted as text past that (a
// path from a settings file may be of any length, and names no file then).
QString quotedpath(QStringView path);

// A count with its thousands apart, as in "67,108,864", whatever the
// system's locale.
QString grouped(qint64 count);

} // namespace fileio
