// Which key combinations belong to the host and never reach the game, for both hosts in
// one table: the window (Alt+Enter full screen, Ctrl+C and Ctrl+Q quit, Ctrl+M the
// sound, F12 a picture) and the page (Alt+Enter full screen, Ctrl+C quit, and the
// browser's own keys left to the browser). The page's script asks the same table.
#pragma once

namespace hostKeys {

// Whose column of the table a host follows.
enum class Host { window, page };

// What a key press is for.
enum class Action {
    game,       // typed into the game's queue
    fullscreen, // full screen on and off
    quit,       // ends the program at once
    mute,       // the sound off and on
    picture,    // saves the picture shown
    browser,    // left to the browser, which has its own use for it
    nothing,    // the host's key held down: it repeats, and the repeats do nothing
};

// One key press as a host hears it.
struct KeyPress {
    int hidUsage = 0;   // the key's place, as its USB HID usage
    char letter = 0;    // the letter 'a' to 'z' the keyboard's layout gives the key, or 0
    char32_t typed = 0; // the character the press types, when the host hears it with the key
    bool ctrl = false;
    bool alt = false;
    bool meta = false; // the system key (Super, Windows, Command)
    bool repeat = false;
    bool numLock = true;
};

// What the press is for on this host: the first row of the table that the press matches.
// A repeat of a full-screen, sound or picture key does nothing.
Action actionOf(Host host, const KeyPress& press);

} // namespace hostKeys
