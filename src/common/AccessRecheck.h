#pragma once

#include <functional>

// How CheckAccess() reads the logged-in user's access again before it
// decides, so that an administrator's change made on another computer holds
// at once: true when that logged the user out, who has been told so. None
// until the program installs one (the file session does); an empty one
// removes it. Returns the one it replaces.
using AccessRecheck = std::function<bool()>;
AccessRecheck SetAccessRecheck(AccessRecheck recheck);
