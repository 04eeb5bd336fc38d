// PNG for our pictures: IHDR, the 16-colour PLTE, one IDAT holding a zlib stream, IEND.
// The deflate stream is one block of fixed Huffman codes; the only matches it looks for
// repeat the pixel to the left or the row above, which is all a landscape needs.
#include "tools/png_writer.h"
#include "platform/screen/palette.h"
#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace {
constexpr int width = GraphicsScreen::width;
constexpr int height = GraphicsScreen::height;
// With 640 pixels this is 641. It is also the distance from a byte to the one directly above it,
// which zlibStream uses to match the previous row.
constexpr int rowBytes = width + 1; // the filter byte (0, none) and one byte per pixel

using Bytes = std::vector<std::uint8_t>;

// Table-driven CRC-32, the table built once on the first call. The inversion on entry undoes the
// one on return, so passing an earlier result as crc continues it over further bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Both sums are reduced at each byte, so neither can overflow 32 bits. A single zero byte gives a
// = 1 and b = 1, hence 0x00010001.
std::uint32_t adler32(const Bytes& data) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return b << 16 | a;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Deflate's bit order: values from their lowest bit, Huffman codes from their highest.
class BitWriter {
public:
    // Keeps a reference: out must outlive the writer, and nothing else may append to it until
    // flush has emptied the partial byte.
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit((value >> i) & 1);
        }
    }
    // The reverse order of bits(): code(1, 2) writes 0 then 1, while bits(1, 2) writes 1 then 0.
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            bit((code >> i) & 1);
        }
    }
    // Pads the last byte with zero bits; when the stream already ends on a byte boundary it adds
    // nothing.
    void flush() {
        while (used_ != 0) {
            bit(0);
        }
    }

private:
    void bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | b << used_);
        if (++used_ == 8) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    Bytes& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed Huffman code of a literal or length symbol (0 to 287).
void putSymbol(BitWriter& w, int symbol) {
    // Four ranges with their own first code and length: 143 becomes 0xBF in 8 bits, 144 becomes
    // 0x190 in 9, 256 becomes 0 in 7 and 280 becomes 0xC0 in 8.
    if (symbol < 144) {
        w.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        w.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.code(symbol - 256, 7);
    } else {
        w.code(0xC0 + symbol - 280, 8);
    }
}

// Entry i belongs to symbol 257 + i, and the extra bits hold the offset from its base. Length 258
// has an entry of its own with no extra bits. The bases must stay ascending for the search in
// putMatch.
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int minMatch = 3;
constexpr int maxMatch = 258;

// Takes lengths from 3 to 258 and distances from 1 to 32768. upper_bound finds the first base that
// is too large, so the entry before it applies. Length 20 gives entry 12 (base 19): symbol 269,
// then 1 in two extra bits. Distance 641 gives entry 18 (base 513), then 128 in eight bits.
void putMatch(BitWriter& w, int length, int distance) {
    const int l = static_cast<int>(std::upper_bound(lengthBase.begin(), lengthBase.end(), length) -
                                   lengthBase.begin()) -
                  1;
    putSymbol(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    const int d =
        static_cast<int>(std::upper_bound(distanceBase.begin(), distanceBase.end(), distance) -
                         distanceBase.begin()) -
        1;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

// The match may run past its own start: at distance 1 a run of equal bytes matches itself, because
// a decoder copies byte by byte. Returns 0 when there is no data that far back.
int matchLength(const Bytes& data, std::size_t at, std::size_t distance) {
    if (at < distance) {
        return 0;
    }
    int length = 0;
    while (length < maxMatch && at + length < data.size() &&
           data[at + length] == data[at + length - distance]) {
        ++length;
    }
    return length;
}

Bytes zlibStream(const Bytes& data) {
    Bytes out = {0x78, 0x01}; // deflate, 32 KiB window, no dictionary
    BitWriter w(out);
    w.bits(1, 1); // the final block
    w.bits(1, 2); // fixed Huffman codes
    for (std::size_t at = 0; at < data.size();) {
        const int left = matchLength(data, at, 1);
        const int above = matchLength(data, at, rowBytes);
        const int best = std::max(left, above);
        if (best >= minMatch) {
            // On a tie the row above wins. In the first row its length is 0, so it cannot be
            // chosen there.
            putMatch(w, best, above >= left ? rowBytes : 1);
            at += static_cast<std::size_t>(best);
        } else {
            putSymbol(w, data[at]);
            ++at;
        }
    }
    putSymbol(w, 256); // end of block
    // The checksum must start on a byte boundary, so the partial byte goes out first. It covers
    // the uncompressed data.
    w.flush();
    putBigEndian(out, adler32(data));
    return out;
}

// The length counts the data alone, while the CRC covers the four type letters and the data.
void putChunk(Bytes& png, const char* type, const Bytes& data) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // An index, not a pointer, because the inserts below may reallocate png.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian(png, crc32(&png[start], png.size() - start));
}
} // namespace

// Each pixel byte is stored unchanged as an index into PLTE, so colour numbers must lie within the
// palette. PLTE has to come before IDAT.
std::vector<std::uint8_t> encodePng(const GraphicsScreen::Pixels& pixels) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit indices, palette, no interlace
    putChunk(png, "IHDR", header);

    Bytes colours;
    for (const Rgb& c : palette) {
        colours.insert(colours.end(), {c.red, c.green, c.blue});
    }
    putChunk(png, "PLTE", colours);

    Bytes rows;
    rows.reserve(static_cast<std::size_t>(rowBytes) * height);
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    }
    putChunk(png, "IDAT", zlibStream(rows));
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::string& path, const GraphicsScreen::Pixels& pixels) {
    // Encoded before the file is opened, so an exception while encoding leaves an existing file
    // untouched.
    const Bytes png = encodePng(pixels);
    // Binary mode keeps line-feed bytes from being expanded on Windows, which would corrupt the
    // PNG.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open shows up here too, since writing to a failed stream leaves it failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
