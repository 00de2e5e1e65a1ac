#pragma once

// Lets the C library's allocator keep freed memory for reuse rather than hand
// it back to the system at once. Saving pages as PDF compresses each page
// with buffers of a few hundred kilobytes; by default each such buffer is
// mapped fresh from the system and unmapped again, and the page faults of
// that churn took most of the saving's time. Called once at program start.
void KeepFreedMemoryForReuse();
