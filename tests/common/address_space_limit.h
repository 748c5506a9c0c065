#pragma once
// A test's process with little memory: its address space limited to what it
// uses now and some more, so that a large allocation fails as it would on a
// machine without enough free memory.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <optional>

// Limits the soft limit only, so that it can be raised again. Returns the
// limit it had, or nothing when it could not be set.
inline std::optional<rlim_t> LimitAddressSpace(rlim_t extraBytes)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) != 0)
        return std::nullopt;
    const rlim_t before = space.rlim_cur;
    space.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::getpagesize()) + extraBytes;
    if (::setrlimit(RLIMIT_AS, &space) != 0)
        return std::nullopt;
    return before;
}

inline void RestoreAddressSpace(rlim_t limit)
{
    rlimit space{};
    ::getrlimit(RLIMIT_AS, &space);
    space.rlim_cur = limit;
    ::setrlimit(RLIMIT_AS, &space);
}
