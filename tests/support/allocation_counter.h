// Counts every global operator new of a test executable that links
// allocation_counter.cpp (which replaces the allocator for the whole process,
// so such a test needs an executable of its own).
#pragma once

long test_allocation_count();
// True when the count moves with an allocation (a direct call is never elided).
bool allocation_counter_is_live();
