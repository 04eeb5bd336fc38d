// The calls into the page's script (web/page_input.js, web/page_output.js and
// web/touch_pad.js) behind web_page.h.
#include "platform/web/web_page.h"
#include <emscripten.h>

// clang-format off
EM_JS(int, jsTakeEvent, (int* words, char* code, int capacity), {
    return vlorpPage.takeEvent(words, code, capacity);
});
// The pointers arrive as byte addresses, while HEAP32 is indexed in 4-byte ints, hence the shift:
// address 1024 is element 256.
EM_JS(void, jsPageSize, (int* width, int* height), {
    var size = vlorpPage.pageSize();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});
EM_JS(void, jsPlace, (int x, int y, int width, int height, int imageWidth, int imageHeight), {
    vlorpPage.place(x, y, width, height, imageWidth, imageHeight);
});
EM_JS(void, jsPutParts, (const void* pixels, int imageWidth, int imageHeight, const int* parts,
                           int count, int baseWidth, int baseHeight), {
    vlorpPage.putParts(pixels, imageWidth, imageHeight, parts, count, baseWidth, baseHeight);
});
EM_JS(void, jsSetCursor, (int shown, const void* pixels, int width, int height, int hotX,
                            int hotY), {
    vlorpPage.setCursor(shown, pixels, width, height, hotX, hotY);
});
// Suspends the C++ caller until the script's promise settles, which gives the browser its turn;
// the EM_JS calls around it return without yielding.
EM_ASYNC_JS(void, jsSleep, (int milliseconds), {
    await vlorpPage.sleep(milliseconds);
});
EM_JS(void, jsAudioReady, (), {
    vlorpPage.audioReady = true;
});
EM_JS(void, jsSetSounding, (int sounding), {
    vlorpPage.setSounding(sounding !== 0);
});
// UTF8ToString copies the text up to its terminating zero, so the page does not depend on the C++
// string afterwards.
EM_JS(void, jsShowEnd, (const char* message), {
    vlorpPage.end(UTF8ToString(message));
});
EM_JS(int, jsReplaySize, (), {
    return vlorpPage.replaySize();
});
EM_JS(void, jsTakeReplay, (char* bytes, int size), {
    vlorpPage.takeReplay(bytes, size);
});
// slice copies the bytes, so the page's recording stays intact after the C++ string is gone.
EM_JS(void, jsOfferRecording, (const char* bytes, int size), {
    vlorpPage.offerRecording(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, jsSetKeyWait, (int wait), {
    vlorpPage.setKeyWait(wait);
});
// clang-format on

namespace page {

// The script fills four words in the order kind, a, b, c and gets event.code itself to write the
// key's place into. With nothing waiting, this returns before kind, a, b and c are touched, so the
// caller must go by the result.
bool takeEvent(Event& event) {
    int words[4] = {};
    if (jsTakeEvent(words, event.code, sizeof event.code) == 0) {
        return false;
    }
    // The script's numbers must match EventKind's values: 5 becomes focusLost.
    event.kind = static_cast<EventKind>(words[0]);
    event.a = words[1];
    event.b = words[2];
    event.c = words[3];
    return true;
}

void pageSize(int& width, int& height) {
    jsPageSize(&width, &height);
}

void placeCanvas(int x, int y, int width, int height, int imageWidth, int imageHeight) {
    jsPlace(x, y, width, height, imageWidth, imageHeight);
}

void putParts(const std::uint32_t* pixels, int imageWidth, int imageHeight, const int* parts,
              int count, int baseWidth, int baseHeight) {
    jsPutParts(pixels, imageWidth, imageHeight, parts, count, baseWidth, baseHeight);
}

void setCursor(bool shown, const std::uint32_t* pixels, int width, int height, int hotX, int hotY) {
    jsSetCursor(shown ? 1 : 0, pixels, width, height, hotX, hotY);
}

void sleep(int milliseconds) {
    jsSleep(milliseconds);
}

void audioReady() {
    jsAudioReady();
}

void setSounding(bool sounding) {
    jsSetSounding(sounding ? 1 : 0);
}

void showEnd(const char* message) {
    jsShowEnd(message);
}

// The size is asked first, so the string is long enough before the script writes into it. Size 0
// gives an empty string, which PageRecording takes as a run to record.
std::string takeReplay() {
    std::string bytes(static_cast<std::size_t>(jsReplaySize()), '\0');
    jsTakeReplay(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

void offerRecording(const std::string& bytes) {
    jsOfferRecording(bytes.data(), static_cast<int>(bytes.size()));
}

void setKeyWait(int wait) {
    jsSetKeyWait(wait);
}

} // namespace page
