#pragma once
// Running out of memory in the middle of the work a user started. Qt's
// containers and the standard library throw std::bad_alloc when an
// allocation fails; the steps of Create Skin and Apply catch it at their
// edge, so that what they built is freed as it unwinds, the files they were
// writing are dropped before they replace anything, and the user is told,
// where the tool would otherwise end without a word.
#include <QString>

#include <new>

namespace outofmemory {

// Runs work; false when it ran out of memory on the way.
template <typename Work>
bool run(Work &&work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// The sentence for work (such as "make the new skin") that ran out of memory.
inline QString text(const QString &work)
{
    return QStringLiteral("There is not enough memory to ") + work + QLatin1Char('.');
}

} // namespace outofmemory
