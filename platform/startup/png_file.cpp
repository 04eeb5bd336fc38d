// libpng's simplified writing interface over a palette of our 16 colours.
#include "platform/startup/png_file.h"
#include "platform/screen/palette.h"
#include "platform/startup/environment.h"
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

namespace desktop {

namespace {
constexpr int largestNumber = 9999;

// Writes the grid to an open stream; returns libpng's complaint, empty on success.
struct Picture {
    int width;
    int height;
    const std::uint8_t* colourNumbers;
};

Picture wholeGrid(const GraphicsScreen::Pixels& colourNumbers) {
    return Picture{GraphicsScreen::width, GraphicsScreen::height, colourNumbers.data()};
}

std::string writeTo(std::FILE* stream, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    std::array<std::uint8_t, palette.size() * 3> colourMap{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colourMap[3 * i] = palette[i].red;
        colourMap[3 * i + 1] = palette[i].green;
        colourMap[3 * i + 2] = palette[i].blue;
    }
    const int written = png_image_write_to_stdio(&image, stream, 0, picture.colourNumbers,
                                                 picture.width, colourMap.data());
    std::string complaint = written != 0 ? "" : image.message;
    png_image_free(&image);
    if (complaint.empty() && std::fflush(stream) != 0) {
        complaint = std::strerror(errno);
    }
    return complaint;
}

// Writes to a file opened with the flags; false when it exists and O_EXCL was asked.
bool writeFile(const std::filesystem::path& file, int flags, const Picture& picture) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        if (errno == EEXIST && (flags & O_EXCL) != 0) {
            return false;
        }
        throw DesktopError("cannot create " + file.string() + ": " + std::strerror(errno));
    }
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        throw DesktopError("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    std::string complaint = writeTo(stream, picture);
    if (std::fclose(stream) != 0 && complaint.empty()) {
        complaint = std::strerror(errno);
    }
    if (!complaint.empty()) {
        unlink(file.c_str());
        throw DesktopError("cannot write " + file.string() + ": " + complaint);
    }
    return true;
}
} // namespace

void writePng(const std::filesystem::path& file, const GraphicsScreen::Pixels& colourNumbers) {
    writeFile(file, O_TRUNC, wholeGrid(colourNumbers));
}

void writePng(const std::filesystem::path& file, int width, int height,
              const std::uint8_t* colourNumbers) {
    writeFile(file, O_TRUNC, Picture{width, height, colourNumbers});
}

std::filesystem::path saveNumberedPicture(const std::filesystem::path& folder,
                                          const GraphicsScreen::Pixels& colourNumbers) {
    for (int number = 1; number <= largestNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "vlorp-%04d.png", number);
        const std::filesystem::path file = folder / name;
        if (writeFile(file, O_EXCL, wholeGrid(colourNumbers))) {
            return file;
        }
    }
    throw DesktopError("no free picture name left in " + folder.string());
}

} // namespace desktop
