#include "largetrees.h"

#include <cstddef>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// glibc's own bound of the blocks it keeps in fast bins.
constexpr int defaultfastbound = int(64 * sizeof(size_t) / 4);
#endif

} // namespace

LargeTrees::LargeTrees()
{
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
}

LargeTrees::~LargeTrees()
{
#ifdef __GLIBC__
    mallopt(M_MXFAST, defaultfastbound);
#endif
}
