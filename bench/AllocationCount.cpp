// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "AllocationCount.h"

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Per thread, so that Qt's helper threads (the X11 event reader) do not count; initial-exec, so
// that reading it never allocates.
thread_local long counted __attribute__((tls_model("initial-exec"))) = 0;

}  // namespace

long AllocationCount::onThisThread()
{
    return counted;
}

extern "C" {

void* malloc(std::size_t size)
{
    ++counted;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    ++counted;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    if (size) ++counted;  // growing in place still takes heap
    return __libc_realloc(block, size);
}

void free(void* block)
{
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    ++counted;
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    ++counted;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++counted;
    void* p = __libc_memalign(alignment, size);
    if (!p && size) return ENOMEM;
    *block = p;
    return 0;
}

}  // extern "C"
