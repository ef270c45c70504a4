#pragma once

#include <atomic>

// Counts heap allocations made while a ScopedAllocationCount is alive (the test executable
// replaces the global operator new to do so).
namespace allocation_counter
{
extern std::atomic<bool> counting;
extern std::atomic<long> count;
} // namespace allocation_counter

struct ScopedAllocationCount
{
    ScopedAllocationCount()
    {
        allocation_counter::count = 0;
        allocation_counter::counting = true;
    }
    ~ScopedAllocationCount() { allocation_counter::counting = false; }
    long allocations() const { return allocation_counter::count.load(); }
};
