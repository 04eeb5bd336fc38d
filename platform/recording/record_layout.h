// The parts of the header and of the records that the writer and the reader must agree
// on byte for byte: the abilities' bits, the pointer in full and as changes, the time of
// day and the check point. The readers check each value's range.
#pragma once
#include "platform/recording/byte_coding.h"
#include "platform/recording/recording_format.h"

namespace recording {

// A record's first byte: its kind in the low bits; a pointer record keeps the fields it
// changes in the bits above, and whether it comes one look after the record before (its
// count of looks is left out then). A change of the reset reply, which hosts never make
// in a run, goes in a record of the pointer in full.
inline constexpr int kindBits = 3;
inline constexpr std::uint8_t kindMask = (1 << kindBits) - 1;
inline constexpr std::uint8_t nextLook = 1 << 4; // of the bits above the kind
inline constexpr std::uint8_t fullPointerKind = 7;
inline constexpr host::Nanoseconds nanosecondsPerMillisecond = 1'000'000;

// Bounds a reader holds a recording to: longer than any run, far from overflowing.
inline constexpr std::uint64_t mostLooks = std::uint64_t{1} << 60;
inline constexpr std::uint64_t mostMilliseconds = 1'000'000'000'000; // about 31 years
inline constexpr std::uint64_t mostScreenChanges = std::uint64_t{1} << 60;
inline constexpr host::Nanoseconds mostPaused = host::Nanoseconds{1} << 62;

std::uint8_t abilityBits(const HostAbilities& abilities);
HostAbilities readAbilities(ByteReader& in);

void writePointerInFull(ByteWriter& out, const PointerDevice& pointer);
PointerDevice readPointerInFull(ByteReader& in);
// The fields of `now` that differ from `before` (but the reset reply), as bits for the
// record's first byte.
std::uint8_t pointerChanges(const PointerDevice& before, const PointerDevice& now);
void writePointerChanges(ByteWriter& out, const PointerDevice& before, const PointerDevice& now,
                         std::uint8_t changes);
PointerDevice readPointerChanges(ByteReader& in, const PointerDevice& before, std::uint8_t changes);

void writeLocalTime(ByteWriter& out, const host::LocalTime& time);
host::LocalTime readLocalTime(ByteReader& in);

// The check point as what changed since the check point before: the hashes that differ
// from it, and the growth of the pauses.
void writeCheck(ByteWriter& out, const CheckPoint& check, const CheckPoint& before);
CheckPoint readCheck(ByteReader& in, const CheckPoint& before);

} // namespace recording
