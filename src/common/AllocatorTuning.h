#pragma once

// Lets the C library's allocator keep freed memory for reuse rather than hand
// it back to the system at once. Rendering cards and saving them as PDF
// allocate and free large buffers page after page; by default the heap is
// trimmed and grown again each time, and the page faults of that churn took
// much of the time. Called once at program start.
void KeepFreedMemoryForReuse();

// Hands the free memory the heap keeps back to the system: called when a long
// operation has ended, so that what it used for a while (an import, a delete,
// a print, a load) does not stay with the program until the next one. That
// takes a call to the system for each free piece of a page or more, and while
// it runs every other thread's allocations wait: a heap left with more than
// 20,000 such pieces (about a tenth of a second of calls) keeps them for the
// next work to fill. After a program of 10,000 athletes is imported and
// deleted, the heap holds some 280 MB free in a few thousand pieces, which
// one trim gives back in well under a tenth of a second.
void ReturnFreedMemory();
