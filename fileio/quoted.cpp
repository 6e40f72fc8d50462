/*
 * Shortens text and paths for messages, cutting them with an ellipsis past a bound, and writes
 * counts with a comma between each three digits.
 */
#include "quoted.h"

namespace fileio {

QString quoted(QStringView text)
{
    if (text.size() <= quotedlength)
        return text.toString();
    int length = quotedlength;
    // Stepping back before a high surrogate keeps its pair whole, so such text keeps 39 characters
    // before the ellipsis.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length).toString() + QChar(0x2026);
}

QString quotedpath(QStringView path)
{
    return path.size() <= longestpath ? path.toString() : quoted(path);
}

QString grouped(qint64 count)
{
    QString digits = QString::number(count);
    const int first = count < 0 ? 1 : 0;
    // Commas go in from the right and stop short of a minus sign: "-1234567" takes them at 5, then
    // 2, giving "-1,234,567".
    for (int i = digits.size() - 3; i > first; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

} // namespace fileio
