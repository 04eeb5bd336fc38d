// The end of the program where it cannot unwind (the connection to the X server lost):
// a title announced and not yet written is stored first, then the program ends with the
// status of a quit. Nothing here touches SDL or X.
#pragma once

[[noreturn]] void endSuddenly();
