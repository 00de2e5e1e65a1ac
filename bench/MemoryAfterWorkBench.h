#pragma once

class Database;

// Follows the memory the program keeps after large work that is gone
// again: the first program exported once, then three times imported as a
// new program, loaded as the window loads it and deleted as "Delete" does,
// with what the progress dialog's end hands back after each. Prints the
// resident memory and the heap's own count of the memory in use and free
// after the load and after each round. The model must be loaded, with a tree.
void MeasureMemoryAfterWork(Database &db);
