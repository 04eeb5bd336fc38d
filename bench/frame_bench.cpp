// The frame conversion of one whole frame into the window's 32-bit pixels (goal: under
// 1 ms): the graphics grid's colour numbers through the palette, and the text screen's
// cells through the font; and the smoothing of a whole enlarged frame to a picture that is
// not a whole multiple. The baseline, timed in the same run, copies a
// finished 32-bit frame of the same size with memcpy. Counters give the time of one
// frame in milliseconds, the baseline's and the ratio.
#include "platform/window/frame_conversion.h"
#include "platform/window/letterbox.h"
#include "platform/window/picture_smoothing.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr window::PictureRect wholeGrid{0, 0, GraphicsScreen::width, GraphicsScreen::height};
constexpr window::PictureRect wholeText{0, 0, window::textFrameWidth, window::textFrameHeight};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the subject in the benchmark's loop, then the baseline as many times after it.
void compare(benchmark::State& state, const std::function<void()>& subject,
             const std::function<void()>& baseline) {
    int iterations = 0;
    const auto subjectStart = Clock::now();
    for (auto _ : state) {
        subject();
        ++iterations;
    }
    const auto baselineStart = Clock::now();
    for (int i = 0; i < iterations; ++i) {
        baseline();
    }
    const auto baselineEnd = Clock::now();
    if (iterations > 0) {
        const double subjectSeconds = seconds(baselineStart - subjectStart);
        const double baselineSeconds = seconds(baselineEnd - baselineStart);
        state.counters["frame_ms"] = subjectSeconds * 1e3 / iterations;
        state.counters["memcpy_ms"] = baselineSeconds * 1e3 / iterations;
        state.counters["ratio"] = subjectSeconds / baselineSeconds;
    }
}

// A texture-sized frame and a finished one to copy from.
struct Frames {
    Frames(int width, int height)
        : width(width), height(height), texture(static_cast<std::size_t>(width) * height),
          finished(texture.size(), 0xFF5555FFu) {}
    window::PixelTarget target() { return {texture.data(), width, width, height}; }
    void copyFinished() {
        std::memcpy(texture.data(), finished.data(), texture.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
    int width;
    int height;
    std::vector<std::uint32_t> texture;
    std::vector<std::uint32_t> finished;
};

void graphicsFrame(benchmark::State& state) {
    auto grid = std::make_unique<GraphicsScreen::Pixels>();
    for (std::size_t i = 0; i < grid->size(); ++i) {
        (*grid)[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16); // every colour
    }
    Frames frames(GraphicsScreen::width, GraphicsScreen::height);
    compare(
        state,
        [&] {
            window::convertGraphicsArea(*grid, wholeGrid, {}, frames.target());
            benchmark::DoNotOptimize(frames.texture.data());
            benchmark::ClobberMemory();
        },
        [&] { frames.copyFinished(); });
    window::convertGraphicsArea(*grid, wholeGrid, {}, frames.target());
    if (frames.texture[641] != window::colourPixel((*grid)[641])) {
        state.SkipWithError("the conversion did not land");
    }
}
BENCHMARK(graphicsFrame)->Unit(benchmark::kMicrosecond);

void textFrame(benchmark::State& state) {
    TextScreen::Cells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] =
            TextCell{static_cast<std::uint8_t>(32 + i % 95), static_cast<std::uint8_t>(i % 16),
                     static_cast<std::uint8_t>(i % 8), i % 5 == 0};
    }
    Frames frames(window::textFrameWidth, window::textFrameHeight);
    bool blinkVisible = false;
    compare(
        state,
        [&] {
            blinkVisible = !blinkVisible;
            window::convertTextArea(cells, blinkVisible, wholeText, {}, frames.target());
            benchmark::DoNotOptimize(frames.texture.data());
            benchmark::ClobberMemory();
        },
        [&] { frames.copyFinished(); });
}
BENCHMARK(textFrame)->Unit(benchmark::kMicrosecond);

// The whole graphics screen at 3 x smoothed down to a 1600 x 1200 picture, as after a
// window's resize; the baseline copies a finished picture of that size.
void wholeSmoothing(benchmark::State& state) {
    constexpr int pictureWidth = 1600;
    constexpr int pictureHeight = 1200;
    Frames enlarged(GraphicsScreen::width * 3, GraphicsScreen::height * 3);
    for (std::size_t i = 0; i < enlarged.texture.size(); ++i) {
        enlarged.texture[i] = window::colourPixel(static_cast<int>((i / 3 * 7 + i / 5760) % 16));
    }
    const window::PixelSource image{enlarged.texture.data(), enlarged.width, enlarged.width,
                                    enlarged.height};
    Frames picture(pictureWidth, pictureHeight);
    compare(
        state,
        [&] {
            window::smoothPicturePart(image, pictureWidth, pictureHeight,
                                      {0, 0, pictureWidth, pictureHeight}, picture.target());
            benchmark::DoNotOptimize(picture.texture.data());
            benchmark::ClobberMemory();
        },
        [&] { picture.copyFinished(); });
}
BENCHMARK(wholeSmoothing)->Unit(benchmark::kMicrosecond);

// The parts a phase of the star frame changes (the top and bottom rows, the two side
// columns) smoothed from the unenlarged text image standing for its whole multiple onto
// a picture 2 and 3 times the text screen's width; the baseline copies as many pixels.
void starFrameParts(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int pictureWidth = window::textFrameWidth * scale;
    const int pictureHeight = GraphicsScreen::height * scale;
    Frames text(window::textFrameWidth, window::textFrameHeight);
    for (std::size_t i = 0; i < text.texture.size(); ++i) {
        text.texture[i] = window::colourPixel(static_cast<int>((i / 3 * 7 + i / 640) % 16));
    }
    const window::PixelSource image{
        text.texture.data(), text.width, text.width * scale, text.height * scale, {scale, scale}};
    const window::PictureRect picture{0, 0, pictureWidth, pictureHeight};
    const window::PictureRect changed[] = {
        {0, 0, 640, 16}, {0, 336, 640, 16}, {0, 16, 8, 320}, {632, 16, 8, 320}};
    Frames shown(pictureWidth, pictureHeight);
    long pixels = 0;
    for (const window::PictureRect& part : changed) {
        const window::PictureRect area =
            window::areaInPicture(picture, window::textFrameWidth, window::textFrameHeight, part);
        pixels += static_cast<long>(area.width) * area.height;
    }
    Frames copied(static_cast<int>(pixels), 1);
    compare(
        state,
        [&] {
            for (const window::PictureRect& part : changed) {
                window::smoothPicturePart(image, pictureWidth, pictureHeight,
                                          window::areaInPicture(picture, window::textFrameWidth,
                                                                window::textFrameHeight, part),
                                          shown.target());
            }
            benchmark::DoNotOptimize(shown.texture.data());
            benchmark::ClobberMemory();
        },
        [&] { copied.copyFinished(); });
}
BENCHMARK(starFrameParts)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
