#pragma once
// Counts calls of the global operator new in this test program, so a test can show that a piece
// of code allocates nothing.
#include <cstddef>

// The number of global operator new calls so far, from any thread.
size_t CountedAllocations();
