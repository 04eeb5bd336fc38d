// The shared parts of the header and records, written and read back; a value out of its
// range is a damaged file.
#include "platform/recording/record_layout.h"
#include <string>
#include <utility>

namespace recording {

namespace {
// These bits stand in the file, so moving one changes the meaning of recordings already made.
constexpr std::uint8_t pointerAbility = 1 << 0;
constexpr std::uint8_t graphicsAbility = 1 << 1;
constexpr std::uint8_t blinkAbility = 1 << 2;

// The change bits sit above the three kind bits of a record's first byte and take four places
// there. The next place is nextLook, so the byte has no room for a fifth change.
constexpr std::uint8_t buttonsChange = 1 << 0;
constexpr std::uint8_t xChange = 1 << 1;
constexpr std::uint8_t yChange = 1 << 2;
constexpr std::uint8_t pressesChange = 1 << 3;

constexpr std::uint64_t largestWord16 = 0xFFFF;
constexpr std::int64_t largestCoordinate = 0x7FFF;
constexpr std::uint8_t graphicsShownFlag = 1 << 0;
constexpr std::uint8_t graphicsHashFollows = 1 << 1;
constexpr std::uint8_t textHashFollows = 1 << 2;
constexpr std::uint8_t titlesHashFollows = 1 << 3;
constexpr std::uint8_t pointerShownFlag = 1 << 4;
// The mask is 31, the five flags above. A new flag must widen it, or readCheck will refuse the
// check points that carry it.
constexpr std::uint8_t allCheckFlags = (1 << 5) - 1;

constexpr std::uint8_t hoursInDay = 24;
constexpr std::uint8_t minutesInHour = 60;
constexpr std::uint8_t mostSeconds = 60; // a leap second
constexpr std::uint8_t hundredthsInSecond = 100;

// Reads a signed step from `before`; the pointer in full passes 0, which makes the step the
// position itself.
std::int16_t coordinate(ByteReader& in, std::int16_t before, std::string_view what) {
    const std::uint64_t start = in.offset();
    // The widest step between two 16-bit positions is 32767 - (-32768) = 65535, which is the bound
    // here. The sum is made in 64 bits, so it can be checked before it is narrowed.
    const std::int64_t value = before + in.signedNumber(2 * largestCoordinate + 1, what);
    if (value < -largestCoordinate - 1 || value > largestCoordinate) {
        in.damaged(start, std::string(what) + " leaves the pointer's range");
    }
    return static_cast<std::int16_t>(value);
}

// `largest` is itself allowed, so callers pass the count less one, except for the seconds.
std::uint8_t timeField(ByteReader& in, std::uint8_t largest, std::string_view what) {
    const std::uint64_t start = in.offset();
    const std::uint8_t value = in.byte();
    if (value > largest) {
        in.damaged(start,
                   std::string(what) + " of " + std::to_string(value) + " is no time of day");
    }
    return value;
}
} // namespace

std::uint8_t abilityBits(const HostAbilities& abilities) {
    return static_cast<std::uint8_t>((abilities.pointer ? pointerAbility : 0) |
                                     (abilities.graphicsMode ? graphicsAbility : 0) |
                                     (abilities.blink ? blinkAbility : 0));
}

HostAbilities readAbilities(ByteReader& in) {
    const std::uint64_t start = in.offset();
    const std::uint8_t bits = in.byte();
    // An unknown bit is refused, not dropped, so a recording that relies on an ability this code
    // does not know is never replayed as if it did not.
    if ((bits & ~(pointerAbility | graphicsAbility | blinkAbility)) != 0) {
        in.damaged(start, "the host's abilities have unknown bits");
    }
    return HostAbilities{(bits & pointerAbility) != 0, (bits & graphicsAbility) != 0,
                         (bits & blinkAbility) != 0};
}

// Nothing in the file names the fields; readPointerInFull must take them in this same order.
void writePointerInFull(ByteWriter& out, const PointerDevice& pointer) {
    out.number(pointer.buttons);
    out.signedNumber(pointer.x);
    out.signedNumber(pointer.y);
    out.number(pointer.presses);
    out.number(pointer.resetReply);
}

PointerDevice readPointerInFull(ByteReader& in) {
    PointerDevice pointer;
    pointer.buttons = static_cast<std::uint16_t>(in.number(largestWord16, "the buttons"));
    pointer.x = coordinate(in, 0, "the pointer's x");
    pointer.y = coordinate(in, 0, "the pointer's y");
    pointer.presses = static_cast<std::uint16_t>(in.number(largestWord16, "the presses"));
    pointer.resetReply = static_cast<std::uint16_t>(in.number(largestWord16, "the reset reply"));
    return pointer;
}

// Gives 0 when nothing but the reset reply differs, so a caller has to compare that field itself.
std::uint8_t pointerChanges(const PointerDevice& before, const PointerDevice& now) {
    return static_cast<std::uint8_t>(
        (before.buttons != now.buttons ? buttonsChange : 0) | (before.x != now.x ? xChange : 0) |
        (before.y != now.y ? yChange : 0) | (before.presses != now.presses ? pressesChange : 0));
}

// `changes` must be what pointerChanges gave for the same two states: a field that differs without
// its bit is left out silently. The reader needs the same `before` to add the steps to.
void writePointerChanges(ByteWriter& out, const PointerDevice& before, const PointerDevice& now,
                         std::uint8_t changes) {
    if ((changes & buttonsChange) != 0) {
        out.number(now.buttons);
    }
    if ((changes & xChange) != 0) {
        // The subtraction is made in int, so even the widest step does not overflow.
        out.signedNumber(now.x - before.x);
    }
    if ((changes & yChange) != 0) {
        out.signedNumber(now.y - before.y);
    }
    if ((changes & pressesChange) != 0) {
        // The count wraps, and so does the difference: from 65530 to 4 is written as 10, and the
        // reader's 65530 + 10 comes back to 4.
        out.number(static_cast<std::uint16_t>(now.presses - before.presses));
    }
}

PointerDevice readPointerChanges(ByteReader& in, const PointerDevice& before,
                                 std::uint8_t changes) {
    // Fields without a bit, and the reset reply, carry over from the state before.
    PointerDevice now = before;
    if ((changes & buttonsChange) != 0) {
        now.buttons = static_cast<std::uint16_t>(in.number(largestWord16, "the buttons"));
    }
    if ((changes & xChange) != 0) {
        now.x = coordinate(in, before.x, "the pointer's move across");
    }
    if ((changes & yChange) != 0) {
        now.y = coordinate(in, before.y, "the pointer's move down");
    }
    if ((changes & pressesChange) != 0) {
        now.presses = static_cast<std::uint16_t>(before.presses +
                                                 in.number(largestWord16, "the new presses"));
    }
    return now;
}

// One byte for each field, with no check here; a value outside the clock's ranges is found only
// when it is read back.
void writeLocalTime(ByteWriter& out, const host::LocalTime& time) {
    out.byte(static_cast<std::uint8_t>(time.hours));
    out.byte(static_cast<std::uint8_t>(time.minutes));
    out.byte(static_cast<std::uint8_t>(time.seconds));
    out.byte(static_cast<std::uint8_t>(time.hundredths));
}

host::LocalTime readLocalTime(ByteReader& in) {
    host::LocalTime time;
    time.hours = timeField(in, hoursInDay - 1, "an hour");
    time.minutes = timeField(in, minutesInHour - 1, "a minute");
    // 60 passes here, so 23:59:60 can be read, while an hour of 24 or a minute of 60 is damage.
    time.seconds = timeField(in, mostSeconds, "a second");
    time.hundredths = timeField(in, hundredthsInSecond - 1, "a hundredth");
    return time;
}

// The two shown states are written every time, the hashes only when they changed. With graphics
// shown, the pointer hidden, only the text changed and no new pause, the flags are 1 + 4 = 5, and
// the whole takes six bytes: flags, four of hash, and a zero.
void writeCheck(ByteWriter& out, const CheckPoint& check, const CheckPoint& before) {
    const bool graphics = check.graphics != before.graphics;
    const bool text = check.text != before.text;
    const bool titles = check.titles != before.titles;
    out.byte(static_cast<std::uint8_t>(
        (check.graphicsShown ? graphicsShownFlag : 0) |
        (check.pointerShown ? pointerShownFlag : 0) | (graphics ? graphicsHashFollows : 0) |
        (text ? textHashFollows : 0) | (titles ? titlesHashFollows : 0)));
    // The order graphics, text, titles is the one readCheck expects.
    for (const auto& [follows, hash] :
         {std::pair{graphics, check.graphics}, {text, check.text}, {titles, check.titles}}) {
        if (follows) {
            out.word(hash);
        }
    }
    // The total must not have fallen since `before`, since a negative growth would turn into a
    // huge unsigned number.
    out.number(static_cast<std::uint64_t>(check.paused - before.paused));
}

CheckPoint readCheck(ByteReader& in, const CheckPoint& before) {
    const std::uint64_t start = in.offset();
    // A hash whose flag is clear keeps its earlier value, so `before` must be the check point read
    // just before this one.
    CheckPoint check = before;
    const std::uint8_t flags = in.byte();
    if ((flags & ~allCheckFlags) != 0) {
        in.damaged(start, "a check point has unknown flags");
    }
    check.graphicsShown = (flags & graphicsShownFlag) != 0;
    check.pointerShown = (flags & pointerShownFlag) != 0;
    if ((flags & graphicsHashFollows) != 0) {
        check.graphics = in.word();
    }
    if ((flags & textHashFollows) != 0) {
        check.text = in.word();
    }
    if ((flags & titlesHashFollows) != 0) {
        check.titles = in.word();
    }
    // The bound is what is left up to mostPaused, so the new total cannot pass 2^62 or overflow,
    // however many check points add to it.
    const auto since = static_cast<host::Nanoseconds>(
        in.number(static_cast<std::uint64_t>(mostPaused - before.paused), "the pauses"));
    check.paused = before.paused + since;
    return check;
}

} // namespace recording
