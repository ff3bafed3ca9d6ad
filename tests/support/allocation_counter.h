// Counts every global operator new (plain and aligned) of a test executable
// that links allocation_counter.cpp, which replaces the allocator for the
// whole process (so such a test needs an executable of its own) and gives
// each block only the alignment it asked for, as a 32-bit Windows heap does.
#pragma once

long test_allocation_count();
// True when the count moves with an allocation (a direct call is never elided).
bool allocation_counter_is_live();
