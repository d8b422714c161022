// nestward: the game in a window, or (--screenshot) one scripted frame of it as a PNG.

#include <iostream>
#include <string>
#include <vector>

#include "GameApp.h"
#include "GameOptions.h"
#include "ScreenshotMode.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto options = nw::app::ParseGameOptions(args);
    if (!options) {
        std::cerr << "nestward: " << options.error() << "\n" << nw::app::kGameUsage;
        return 2;
    }
    if (options->help) {
        std::cout << nw::app::kGameUsage;
        return 0;
    }
    if (options->screenshot) {
        return nw::app::RunScreenshot(*options, std::cin, std::cout, std::cerr);
    }
    auto app = nw::app::GameApp::Create(*options);
    if (!app) {
        std::cerr << "nestward: " << app.error() << "\n";
        return 1;
    }
    return (*app)->Run();
}
