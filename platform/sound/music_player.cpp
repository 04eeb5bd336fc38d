// The music player: reads a string, queues its entries (waiting while the queue is
// full), starts the timer and, in the foreground, waits for the tune.
#include "platform/sound/music_player.h"
#include "platform/sound/music_timing.h"
#include <vector>

namespace {

constexpr host::Nanoseconds millisecond = 1'000'000;
// How often play looks at the queue while it waits: longer than the shortest wait a host
// sleeps for (about a millisecond), so that a waiting tune really sleeps.
constexpr host::Nanoseconds queuePollInterval = 2 * millisecond;

music::QueuedEntry queuedEntry(const music::Entry& entry) {
    music::QueuedEntry queued;
    if (entry.kind == music::EntryKind::tone) {
        queued.divisor = static_cast<std::int32_t>(music::toneDivisor(entry.frequency));
    }
    queued.ticks = static_cast<std::int32_t>(music::ticksForUnits(entry.units));
    queued.gap = entry.kind == music::EntryKind::gap;
    return queued;
}

} // namespace

MusicPlayer::~MusicPlayer() {
    stop();
}

void MusicPlayer::play(std::string_view musicString) {
    const std::vector<music::Entry> entries = music::readMusicString(musicString, settings_);
    sound_.advanceByClock(host::now());
    for (const music::Entry& entry : entries) {
        const music::QueuedEntry queued = queuedEntry(entry);
        while (!sound_.queue(queued)) {
            sound_.startSounding(); // a full queue sounds while the rest waits
            host::waitUntil(host::now() + queuePollInterval);
        }
    }
    sound_.startSounding();
    if (settings_.mode == music::Mode::background) {
        return;
    }
    while (!sound_.tuneSounded()) {
        host::waitUntil(host::now() + queuePollInterval);
    }
}
