#pragma once

#include <QtGlobal>

// Lets the C library's allocator keep freed memory for reuse rather than hand
// it back to the system at once. Rendering cards and saving them as PDF
// allocate and free large buffers page after page; by default the heap is
// trimmed and grown again each time, and the page faults of that churn took
// much of the time. Called once at program start.
void KeepFreedMemoryForReuse();

// Hands the free memory the heap keeps back to the system: called when a long
// operation has ended, so that what it used for a while (an import, a print,
// a load) does not stay with the program until the next one. That takes a
// call to the system for each free piece of a page or more, and while it
// runs every other thread of the program slows to a crawl, the window's
// with it: a heap left with more than `mostPieces` such pieces (the holes a
// large delete leaves among what stays) keeps them for the next work to fill.
void ReturnFreedMemory(qsizetype mostPieces);
