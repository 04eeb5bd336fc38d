// The hashes of a check point: 64-bit words stirred in one at a time and the sum folded
// to 32 bits at the end; one changed word always changes the 64-bit value.
#include "platform/recording/check_point.h"
#include "platform/platform.h"
#include "platform/recording/record_layout.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace recording {

namespace {

// Xor with a word and multiplication by an odd number can both be undone modulo 2^64, so two
// different states never meet while the same words follow. The order of the words counts too.
class Hash {
public:
    void add(std::uint64_t word) { value_ = (value_ ^ word) * prime; }
    void addBytes(const std::uint8_t* bytes, std::size_t count) {
        // The length goes in first, so zero bytes at the end are told from the padding below, and
        // neighbouring runs of bytes cannot trade bytes unnoticed.
        add(count);
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= count; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            // Copying works at any alignment. The word takes the machine's byte order, so the same
            // bytes hash differently on machines of the other order.
            std::memcpy(&word, bytes + i, sizeof word);
            add(word);
        }
        // The last 0 to 7 bytes, filled up with zeros: 11 bytes make one whole word and a rest of
        // 3. A count that divides by 8 still adds a zero word.
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + i, count - i);
        add(rest);
    }
    // The murmur finaliser spreads every bit before the halves are folded together.
    std::uint32_t value() const {
        std::uint64_t h = value_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ULL;
        h ^= h >> 33;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

private:
    static constexpr std::uint64_t prime = 0x100000001B3ULL;
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

std::uint32_t hashText(const TextScreen& text) {
    Hash hash;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.cells().size() * 4);
    // Each cell is laid out as four bytes by hand, so padding inside TextCell can never reach the
    // hash.
    for (const TextCell& cell : text.cells()) {
        bytes.insert(bytes.end(), {cell.character, cell.foreground, cell.background,
                                   static_cast<std::uint8_t>(cell.blink ? 1 : 0)});
    }
    hash.addBytes(bytes.data(), bytes.size());
    // The cursor, the colours and the two flags share one word, each in bits of its own, so a
    // change in one cannot cancel a change in another while the column fits 16 bits and the
    // background 8.
    hash.add(static_cast<std::uint64_t>(text.row()) << 48 |
             static_cast<std::uint64_t>(text.column()) << 32 |
             static_cast<std::uint64_t>(text.foreground()) << 16 |
             static_cast<std::uint64_t>(text.background()) << 8 |
             static_cast<std::uint64_t>(text.wrapPending() ? 2 : 0) |
             static_cast<std::uint64_t>(text.inputMark() ? 1 : 0));
    return hash.value();
}

// Joins the names: "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

} // namespace

std::uint32_t hashTitleFiles(const TitleFileSet& files) {
    Hash hash;
    for (const TitleFile& file : files) {
        hash.addBytes(reinterpret_cast<const std::uint8_t*>(file.name.data()), file.name.size());
        // Tells a file that is absent from one that is there but empty.
        hash.add(file.present ? 1 : 0);
        // Only the first largestTitleFile bytes count, in the length as well; a change beyond them
        // does not show in the hash.
        hash.addBytes(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                      std::min(file.bytes.size(), largestTitleFile));
    }
    return hash.value();
}

CheckPoint takeCheckPoint(const Platform& platform, const TitleFileSet& titleFiles) {
    CheckPoint check;
    check.graphicsShown = platform.graphics.shown();
    check.pointerShown = platform.mouse.pointerShown();
    Hash pixels;
    pixels.addBytes(platform.graphics.pixels().data(), platform.graphics.pixels().size());
    check.graphics = pixels.value();
    check.text = hashText(platform.text);
    check.titles = hashTitleFiles(titleFiles);
    // Held to the bound that readCheck puts on the sum, so a very long total can still be read
    // back.
    check.paused = std::min(platform.pacer.askedInAll(), mostPaused);
    return check;
}

// Every field is compared, without stopping at the first difference, so the player gets the whole
// list. Where a shown state differs, the text tells the recording's side.
std::string checkDifference(const CheckPoint& recorded, const CheckPoint& replayed) {
    std::vector<std::string> parts;
    if (recorded.graphicsShown != replayed.graphicsShown) {
        parts.emplace_back(recorded.graphicsShown
                               ? "the screen shown (the recording shows graphics)"
                               : "the screen shown (the recording shows text)");
    }
    if (recorded.pointerShown != replayed.pointerShown) {
        parts.emplace_back(recorded.pointerShown ? "the pointer (the recording shows it)"
                                                 : "the pointer (the recording hides it)");
    }
    if (recorded.graphics != replayed.graphics) {
        parts.emplace_back("the graphics screen");
    }
    if (recorded.text != replayed.text) {
        parts.emplace_back("the text screen");
    }
    if (recorded.titles != replayed.titles) {
        parts.emplace_back("the title files");
    }
    if (recorded.paused != replayed.paused) {
        // Two totals at the bound of 2^62 ns, about 4.6 billion seconds, make some 70 characters,
        // so the text fits; snprintf would cut a longer one.
        char figures[96];
        // The comparison is in nanoseconds but the figures stop at milliseconds, so a smaller
        // difference is reported with two equal figures.
        std::snprintf(figures, sizeof figures, "the pauses (%.3f s in all, the recording's %.3f s)",
                      static_cast<double>(replayed.paused) / 1e9,
                      static_cast<double>(recorded.paused) / 1e9);
        parts.emplace_back(figures);
    }
    return joined(parts);
}

} // namespace recording
