// The table of the host's keys and its rule: the first row that a press matches decides.
#include "platform/window/host_keys.h"

namespace hostKeys {

namespace {

constexpr int usageOfEnter = 0x28;
constexpr int usageOfKeypadEnter = 0x58;
constexpr int usageOfF5 = 0x3E;
constexpr int usageOfF11 = 0x44;
constexpr int usageOfF12 = 0x45;

// The modifiers a row asks for; a press may hold more.
enum Held { none = 0, ctrl = 1, alt = 2, meta = 4 };

struct Row {
    int held = none;
    int hidUsage = 0; // 0: any key
    char letter = 0;  // 0: any key
    Action window = Action::game;
    Action page = Action::game;
};

// clang-format off
constexpr Row table[] = {
    //  held    key place           letter  the window        the page
    {alt,   usageOfEnter,       0,   Action::fullscreen, Action::fullscreen},
    {alt,   usageOfKeypadEnter, 0,   Action::fullscreen, Action::fullscreen},
    {ctrl,  0,                  'c', Action::quit,       Action::quit},
    {ctrl,  0,                  'q', Action::quit,       Action::browser},
    {ctrl,  0,                  'm', Action::mute,       Action::browser},
    {none,  usageOfF12,         0,   Action::picture,    Action::browser},
    {none,  usageOfF11,         0,   Action::game,       Action::browser},
    {none,  usageOfF5,          0,   Action::game,       Action::browser},
    // Every other shortcut: the window's game gets the key without the modifier, the
    // browser keeps its own (copy, new tab, zoom and the rest).
    {ctrl,  0,                  0,   Action::game,       Action::browser},
    {meta,  0,                  0,   Action::game,       Action::browser},
};
// clang-format on

int heldBy(const KeyPress& press) {
    return (press.ctrl ? ctrl : none) | (press.alt ? alt : none) | (press.meta ? meta : none);
}

bool matches(const Row& row, const KeyPress& press) {
    return (heldBy(press) & row.held) == row.held &&
           (row.hidUsage == 0 || row.hidUsage == press.hidUsage) &&
           (row.letter == 0 || row.letter == press.letter);
}

bool actsOncePerPress(Action action) {
    return action == Action::fullscreen || action == Action::mute || action == Action::picture;
}

} // namespace

Action actionOf(Host host, const KeyPress& press) {
    for (const Row& row : table) {
        if (matches(row, press)) {
            const Action action = host == Host::window ? row.window : row.page;
            return press.repeat && actsOncePerPress(action) ? Action::nothing : action;
        }
    }
    return Action::game;
}

} // namespace hostKeys
