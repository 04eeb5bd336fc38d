// libpng's simplified writing interface over a palette of our 16 colours, into memory;
// the file service then puts the bytes in place, so a picture appears whole or not at all.
#include "platform/startup/png_file.h"
#include "platform/files/file_creating.h"
#include "platform/files/file_replacing.h"
#include "platform/screen/palette.h"
#include "platform/startup/environment.h"
#include "platform/startup/file_failures.h"
#include <array>
#include <cstdio>
#include <png.h>
#include <string>

namespace desktop {

namespace {
constexpr int largestNumber = 9999;

// A view of the caller's pixels, not a copy: colourNumbers must stay valid while the picture is
// encoded and hold width x height bytes, each an index into the palette.
struct Picture {
    int width;
    int height;
    const std::uint8_t* colourNumbers;
};

Picture wholeGrid(const GraphicsScreen::Pixels& colourNumbers) {
    return Picture{GraphicsScreen::width, GraphicsScreen::height, colourNumbers.data()};
}

// The picture as the bytes of a PNG file; throws DesktopError with libpng's complaint,
// naming the file the bytes are for.
std::string pngBytes(const Picture& picture, const std::filesystem::path& file) {
    // libpng wants the structure zeroed and its version set before any call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    // This format makes each pixel one byte of index and each colour map entry three bytes, in the
    // order red, green, blue, which is how colourMap is filled below.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    std::array<std::uint8_t, palette.size() * 3> colourMap{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colourMap[3 * i] = palette[i].red;
        colourMap[3 * i + 1] = palette[i].green;
        colourMap[3 * i + 2] = palette[i].blue;
    }
    // Both passes must describe the same picture, so they share this call. The 0 asks for no
    // conversion to 8 bits, and the row stride equals the width because the rows lie without gaps.
    const auto encode = [&](void* memory, png_alloc_size_t& size) {
        return png_image_write_to_memory(&image, memory, &size, 0, picture.colourNumbers,
                                         picture.width, colourMap.data());
    };
    png_alloc_size_t size = 0;
    std::string bytes;
    // With no memory given, libpng only reports in size how many bytes it needs; the second call
    // writes into a buffer of that length.
    if (encode(nullptr, size) != 0) {
        bytes.resize(size);
        if (encode(bytes.data(), size) != 0) {
            // The second call sets size to the bytes really written, and the string is cut to
            // that.
            bytes.resize(size);
            png_image_free(&image);
            return bytes;
        }
    }
    const std::string complaint = image.message;
    png_image_free(&image);
    throw DesktopError("cannot write " + file.string() + ": " + complaint);
}
} // namespace

void writePng(const std::filesystem::path& file, const GraphicsScreen::Pixels& colourNumbers) {
    writePng(file, GraphicsScreen::width, GraphicsScreen::height, colourNumbers.data());
}

void writePng(const std::filesystem::path& file, int width, int height,
              const std::uint8_t* colourNumbers) {
    // Encoding comes first, so a picture libpng refuses throws before the file is touched.
    const std::string bytes = pngBytes(Picture{width, height, colourNumbers}, file);
    throughFileService([&] { files::replaceFile(file.string(), bytes); });
}

std::filesystem::path saveNumberedPicture(const std::filesystem::path& folder,
                                          const GraphicsScreen::Pixels& colourNumbers) {
    // The bytes do not depend on the name, so they are encoded once for all the tries. The number
    // is not known yet, and a complaint names the pattern instead.
    const std::string bytes = pngBytes(wholeGrid(colourNumbers), folder / "vlorp-NNNN.png");
    // Counting starts at 1 on each call, so a gap is filled: with 0001 and 0003 taken, the picture
    // becomes vlorp-0002.png.
    for (int number = 1; number <= largestNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "vlorp-%04d.png", number);
        const std::filesystem::path file = folder / name;
        if (throughFileService([&] { return files::createFileIfMissing(file.string(), bytes); })) {
            return file;
        }
    }
    // Reached only when all the numbers up to 9999 are taken; other failures have already thrown
    // from the loop.
    throw DesktopError("no free picture name left in " + folder.string());
}

} // namespace desktop
