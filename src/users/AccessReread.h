#pragma once

// What reading the logged-in user's row again found.
enum class AccessReread
{
    Unchanged,
    Changed,   // another level or access list, now the program's
    LoggedOut, // the account was disabled or removed: nobody is logged in now
};

// Reads the logged-in user's access level, access list and Disabled flag
// again from the open file, so that an administrator's change made on
// another computer holds at once. Unchanged where nobody is logged in, no
// file is open, or the row cannot be read at the moment (another program
// holds the file): the access stays as it was read last.
AccessReread RereadLoggedInUser();
