/*
 * Replaces every global form of operator new and delete so that heap calls go through malloc,
 * aligned_alloc and free, and are counted per thread while a ScopedAllocationCount is alive.
 * Constructing a ScopedAllocationCount zeroes this thread's counters and switches counting on, and
 * its destructor switches counting off. allocations() and frees() read the counters, which keep
 * their last values afterwards. The nothrow forms reuse the throwing helpers and turn bad_alloc
 * into a null return, while every delete form ignores size and alignment and ends in one release.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Plain thread-locals: reading them allocates nothing, so operator new may use them.
thread_local bool counting = false;
// These are thread_local, so calls from other threads neither add to these counts nor race on
// them.
thread_local long allocationCount = 0;
thread_local long freeCount = 0;

void* allocate(std::size_t size)
{
    if (counting)
        ++allocationCount;
    // A request for zero bytes asks malloc for one, so each new still returns a distinct non-null
    // pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocate(std::size_t size, std::align_val_t alignment)
{
    if (counting)
        ++allocationCount;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}

void release(void* p) noexcept
{
    // Deleting null returns before counting, so it is never reported as a free.
    if (p == nullptr)
        return;
    if (counting)
        ++freeCount;
    // free also releases memory from aligned_alloc, which is why aligned and plain deletes share
    // this path.
    std::free(p);
}
} // namespace

ScopedAllocationCount::ScopedAllocationCount() noexcept
{
    // The counters are cleared before counting starts, so the scope reports only its own calls.
    allocationCount = 0;
    freeCount = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    counting = false;
}

long ScopedAllocationCount::allocations() const noexcept
{
    return allocationCount;
}

long ScopedAllocationCount::frees() const noexcept
{
    return freeCount;
}

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
