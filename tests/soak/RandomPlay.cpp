#include "RandomPlay.h"

#include <array>
#include <string_view>

namespace nw::soak {

namespace {
// Steps come most often, so that play reaches far into a board; the other actions turn the
// camera, dash, open and close the menus.
constexpr std::array<std::string_view, 8> kSteps = {"UP", "LEFT", "DOWN", "RIGHT",
                                                    "A",  "B",    "RB",   "LB"};
constexpr std::array<std::string_view, 2> kMenuKeys = {"Start", "Back"};
constexpr std::array<std::string_view, 3> kAdResults = {"finished", "skipped", "failed"};
constexpr int kMenus = 7;
constexpr int kQualities = 6;  // one past the highest, so the clamp is tried too
}  // namespace

std::vector<std::string> RandomPlay::LinesFor(std::int64_t frame, const Screen& screen) {
    std::vector<std::string> lines;
    const std::string at = std::to_string(frame) + " ";
    if (std::string recovery = Recovery(screen); !recovery.empty()) {
        lines.push_back(at + recovery);
    }
    if (Chance(0.3)) {
        std::string press = at + "press " + Press();
        if (Chance(0.05)) {
            press += " " + Press();  // two at once now and then
        }
        lines.push_back(press);
    }
    if (Chance(0.004)) {
        lines.push_back(at + UiEvent());
    }
    return lines;
}

std::string RandomPlay::Press() {
    if (Chance(0.02)) {
        return std::string(kMenuKeys[static_cast<std::size_t>(Below(kMenuKeys.size()))]);
    }
    return std::string(kSteps[static_cast<std::size_t>(Below(kSteps.size()))]);
}

std::string RandomPlay::Recovery(const Screen& screen) {
    if (screen.coins <= 0 && Chance(0.02)) {
        return Chance(0.5) ? "call ShowRewardedVideo" : "ad finished";
    }
    if (screen.menuOpen && Chance(0.03)) {
        return "call CloseMenus true";
    }
    if (!screen.inGame && Chance(0.03)) {
        return "call StartGame";
    }
    return "";
}

std::string RandomPlay::UiEvent() {
    switch (Below(12)) {
        case 0:
            return "call StartGame";
        case 1:
            return "call ShowMenu " + std::to_string(Below(kMenus));
        case 2:
            return std::string("call CloseMenus ") + (Chance(0.5) ? "true" : "false");
        case 3:
            return "call LoadLevelNumber " + std::to_string(Below(levelCount_));
        case 4:
            return "call ToggleMusic";
        case 5:
            return "call SetQuality " + std::to_string(Below(kQualities));
        case 6:
            return "call VolumeLevel " + std::to_string(Below(3) - 1);
        case 7:
            return "call ShowRewardedVideo";
        case 8:
            return "call ToggleTinyCrownOfLegend";
        case 9:
            return "ad " + std::string(kAdResults[static_cast<std::size_t>(Below(3))]);
        case 10:
            return "slider volume " + std::to_string(Below(11));
        default:
            // Now and then below the slider's range, which the game must lift to its slowest.
            return "slider speed " + std::to_string(Below(22));
    }
}

}  // namespace nw::soak
