// Keeps the X11 display from ending the program over a request on a window that has
// just gone away.
#pragma once

// Called once, before SDL starts its video: SDL keeps the handler it finds and puts it
// back when it closes its displays, which is when a late error still arrives.
void tolerateVanishedX11Windows();
