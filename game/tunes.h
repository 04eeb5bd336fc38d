// The game's three tunes, as music strings.
#pragma once

inline constexpr const char* openingTune =
    "L16O2G>C8EC8<AF8>D5C<B8>D<B8GE8>C5<G>C8EC8<AF8>D5C<B8GA8B>C4";
// Begins with MB: from the first hit on, every tune of the run plays in the background.
inline constexpr const char* hitTune = "MBO0L32EFGEFDC";
inline constexpr const char* missTune = "o0l16gl32gl16el32al8ge";
