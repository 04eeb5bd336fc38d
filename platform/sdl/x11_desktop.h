// What the X server knows about the game's window that SDL may not: whether a window
// manager that carries out full screen is running, and the window's real size, which
// SDL takes to be the screen's as soon as full screen is asked for, carried out or not.
// Elsewhere than on X11 (Wayland) the compositor always answers, and SDL's own size is
// the real one.
#pragma once
#include <SDL.h>

// Whether full screen can be had on this display: on X11 only with a window manager
// that names full screen among what it supports. The window may be null before the
// window opens.
bool fullscreenAvailable(SDL_Window* window);

// The window's size as the X server has it; false where the window is no X11 window
// or the server cannot say.
bool x11WindowSize(SDL_Window* window, int& width, int& height);

// Has the X server paint the window black where nothing else was drawn: black becomes its
// background, and the whole window is cleared to it at once. False where the window is no
// X11 window.
bool clearX11WindowToBlack(SDL_Window* window);
