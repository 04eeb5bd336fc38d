// The page's entry: the title files' folder, the platform services, the web host and the
// run, recorded, or the replay of a recording the player chose. When the run ends,
// however it ends, the page says so and offers to start again, to save the recording and
// to replay one.
#include "game/run_game.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/web/title_storage.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/web/web_recording.h"
#include "platform/window/quit_flag.h"
#include <exception>
#include <string>

int main() {
    std::string ending = "VLORP has ended.";
    try {
        PageRecording recording(page::takeReplay());
        if (!recording.replaying()) {
            titleStorage::open();
        }
        Platform platform;
        WebHost host(platform);
        recording.begin(platform, host.core());
        runGame(platform); // a quit, too, ends here: the run ends it at once
        if (quitFlag::pending()) {
            ending = "VLORP was closed.";
        }
        ending = recording.end(ending);
    } catch (const recording::RecordingError& error) {
        ending = std::string("The recording cannot be replayed: ") + error.what();
    } catch (const QuitRequest&) {
        ending = "VLORP was closed.";
    } catch (const std::exception& error) {
        // runGame reports the game's failures itself; this is the host's last word.
        ending = std::string("VLORP stopped: ") + error.what();
    }
    page::showEnd(ending.c_str());
    return 0;
}
