// Counts every global operator new (every form: plain and array, throwing and
// nothrow, aligned or not) of a test executable that links
// allocation_counter.cpp with replaced_allocator.cpp. The two replace the
// allocator for the whole process (so such a test needs an executable of its
// own) and give each block only the alignment it asked for, as a 32-bit
// Windows heap does.
#pragma once

long test_allocation_count();
// True when the count moves with an allocation (a direct call is never elided).
bool allocation_counter_is_live();
