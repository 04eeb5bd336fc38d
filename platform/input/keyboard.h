// The keyboard: a type-ahead queue that the host fills, single-key reads, and the
// prompted input of numbers and texts with its line editing and answer rules; it tells
// what the game is waiting for, so a host without keys can offer the right ones.
#pragma once
#include "platform/input/input_looks.h"
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class TextScreen;

// One key: a code page 437 character (1 to 255), or character 0 with the PC scan code
// of a key that has no character.
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;

    bool operator==(const Key&) const = default;
};

// What the game waits for: nothing from the keyboard, any key at all (a key that only
// ends a wait), one key whose choice matters, or an answer line of a number or a text.
enum class KeyWait { nothing, anyKey, chosenKey, number, text };

class Keyboard {
public:
    // Keys beyond this many unread ones are dropped.
    static constexpr std::size_t queueCapacity = 1024;
    static constexpr std::size_t maxAnswerLength = 255;

    Keyboard(TextScreen& text, InputLooks& looks) : text_(text), looks_(looks) {}

    // The host queues each key the player presses.
    void pushKey(Key key);
    bool hasKey() const { return !queue_.empty(); }

    // The next key as a one-character text, waited for; not echoed. A key without a
    // character gives the same two-character text as pollKey. The wait is for any key
    // unless the caller says which key it is for matters.
    std::string waitKey(KeyWait wait = KeyWait::anyKey);
    // "" at once when no key is queued; otherwise the oldest key: one character, or
    // character 0 followed by the scan code for a key without a character. A game that
    // finds no key is taken as waiting for any key until it finds one.
    std::string pollKey();
    // Prompted input: prompt, "? " when questionMark, an edited answer line, and
    // "Redo from start" until the answer follows the number or text rules. A key that
    // does not fit in a full answer is refused with the host's beep.
    float askNumber(std::string_view prompt, bool questionMark);
    std::string askText(std::string_view prompt, bool questionMark);

    // What the game is waiting for now: set by the reads above for as long as they run.
    KeyWait waiting() const { return waiting_; }
    // A tap where any key will do: queues a Space, the key most players press for "any
    // key", while the game waits for any key and no key is queued yet, so taps in quick
    // succession end one wait and never answer the next question.
    void offerAnyKey();

private:
    // Sets what the game waits for during one read, and back to nothing on every way out.
    class Waiting;

    Key nextKey();
    // Every look at the queue goes through here, so the looks are counted.
    bool queueEmpty();
    Key popKey();
    void showPrompt(std::string_view prompt, bool questionMark);
    // The empty row, "Overflow" when the number was too large, and "Redo from start".
    void redoFromStart(bool overflow);
    std::string readAnswerLine();

    TextScreen& text_;
    InputLooks& looks_;
    std::deque<Key> queue_;
    KeyWait waiting_ = KeyWait::nothing;
};
