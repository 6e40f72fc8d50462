#pragma once
// Makes one allocation of this process fail, as on a machine where memory
// ran out just then: while a FailingAllocation lives, the n-th call of
// malloc, calloc or realloc for at least `least` bytes on the thread that
// made it returns nothing. Qt's pictures, containers and codecs, zlib and
// the PNG library all allocate through these, so any of their steps can be
// made to run short at any point, where an address-space limit only hits
// the step that passes it.
//
// The program that includes this header (in one file only) takes these
// functions in place of the C library's; they pass every other call on to
// it. The address sanitizer has allocation functions of its own, and aborts
// on a failed allocation besides: there the header defines nothing and
// isavailable() is false.
#include <pthread.h>

#include <cerrno>
#include <cstddef>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool failingallocationavailable = false;
#else
constexpr bool failingallocationavailable = true;
#endif

namespace failingdetail {
inline bool armed = false;
inline pthread_t thread;
inline std::size_t least = 0;
inline long counted = 0;
inline long failat = 0;
inline bool failed = false;

// Whether the allocation of size bytes is the one that fails.
inline bool fails(std::size_t size)
{
    if (!armed || size < least || !pthread_equal(pthread_self(), thread))
        return false;
    if (++counted != failat)
        return false;
    failed = true;
    return true;
}
} // namespace failingdetail

class FailingAllocation
{
public:
    // failat 0 fails none, and only counts.
    FailingAllocation(long failat, std::size_t least)
    {
        failingdetail::thread = pthread_self();
        failingdetail::least = least;
        failingdetail::counted = 0;
        failingdetail::failat = failat;
        failingdetail::failed = false;
        failingdetail::armed = failingallocationavailable;
    }
    ~FailingAllocation() { failingdetail::armed = false; }
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;

    static bool isavailable() { return failingallocationavailable; }
    // How many allocations of at least `least` bytes were asked for so far.
    long counted() const { return failingdetail::counted; }
    // Whether the one that was to fail was asked for, and failed.
    bool failed() const { return failingdetail::failed; }
};

} // namespace testsupport

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);

void *malloc(std::size_t size)
{
    if (testsupport::failingdetail::fails(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count <= std::size_t(-1) / size && testsupport::failingdetail::fails(count * size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size)
{
    if (testsupport::failingdetail::fails(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(block, size);
}
}
#endif
