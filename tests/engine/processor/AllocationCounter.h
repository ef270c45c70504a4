#pragma once

// Counts the heap allocations and frees made on the calling thread while a scope is alive. The
// test executable replaces every global operator new and delete to do so; an executable that
// loads a plug-in bundle also exports them (AllocationOperators.list), so the bundle's own calls
// are counted as well. Other threads (a framework's timer thread, say) are not counted.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount();
    ScopedAllocationCount(const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator=(const ScopedAllocationCount&) = delete;

    long allocations() const noexcept;
    long frees() const noexcept;
};
