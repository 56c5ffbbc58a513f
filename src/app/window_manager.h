#pragma once
// What the desktop's window manager can do for the game's window.

#include <SDL.h>

/// Whether a window manager runs that can make a window cover the desktop. On a bare X server nothing
/// carries out a request for full screen, though SDL then reports the window at the desktop's size.
bool WindowManagerDoesFullScreen(SDL_Window* window);
