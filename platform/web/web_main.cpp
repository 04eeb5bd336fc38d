// The page's entry: the title files' folder, the platform services, the web host and the
// run. When the run ends, however it ends, the page says so and offers to start again.
#include "game/run_game.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/web/title_storage.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/window/quit_flag.h"
#include <exception>
#include <string>

int main() {
    std::string ending = "VLORP has ended.";
    try {
        titleStorage::open();
        Platform platform;
        WebHost host(platform);
        runGame(platform); // a quit, too, ends here: the run ends it at once
        if (quitFlag::pending()) {
            ending = "VLORP was closed.";
        }
    } catch (const QuitRequest&) {
        ending = "VLORP was closed.";
    } catch (const std::exception& error) {
        // runGame reports the game's failures itself; this is the host's last word.
        ending = std::string("VLORP stopped: ") + error.what();
    }
    page::showEnd(ending.c_str());
    return 0;
}
