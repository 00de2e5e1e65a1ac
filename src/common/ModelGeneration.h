#pragma once

#include <QtGlobal>

// Counts the times the program's model was dropped (another file opened or
// closed) or the user logged out, so that what was taken from one model, such
// as the tree clipboard's object, is not used in the next.
quint64 ModelGeneration();
// Starts a new generation; GlobalState calls it.
void NextModelGeneration();
