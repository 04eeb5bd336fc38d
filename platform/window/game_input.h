// What reaches the services from a host, whatever host heard it: a key for the game's
// queue, the pointer's new state, or a quit. deliver is the one place it goes in.
#pragma once
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"

struct Platform;

struct GameInput {
    enum class Kind { key, anyKey, pointer, quit };

    Kind kind = Kind::key;
    Key key;               // kind key
    PointerDevice pointer; // kind pointer: buttons held, position, presses so far

    static GameInput keyOf(Key key) { return {Kind::key, key, {}}; }
    static GameInput pointerOf(const PointerDevice& state) { return {Kind::pointer, {}, state}; }
    // A touch offered as any key: a key only where any key will do.
    static GameInput anyKeyOffer() { return {Kind::anyKey, {}, {}}; }
    static GameInput quitting() { return {Kind::quit, {}, {}}; }
};

// Hands the input to the services: a key to the keyboard's queue, the pointer's state to
// the mouse's device. A quit raises the pending quit and throws QuitRequest.
void deliver(Platform& platform, const GameInput& input);
