// The end of the program where it cannot unwind (the window's connection to its display
// lost): a title announced and not yet written is stored first, then the program ends
// with the status of a quit. Nothing here touches the display or the window.
#pragma once

[[noreturn]] void endSuddenly();
