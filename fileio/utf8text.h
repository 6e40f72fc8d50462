#pragma once
// Text of megabytes in UTF-8. QString::toUtf8 does not check the allocation
// of its result, and writes through a null pointer when there is no memory
// for it; utf8 sizes its result where a failed allocation throws
// std::bad_alloc, which the work a user started answers with a box.
#include <QByteArray>
#include <QString>

namespace fileio {

// The bytes text.toUtf8() gives.
QByteArray utf8(const QString &text);

} // namespace fileio
