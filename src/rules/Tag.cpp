/*
 * Turns a tag into its text and back through one table.
 */
#include "rules/Tag.h"

#include <array>

namespace nw::rules {

namespace {
// Indexed by the enum's value, so the order must match Tag: Water is 1, Boulder 11. A new tag
// needs its name at the same place.
constexpr std::array<std::string_view, 12> kNames = {"Untagged", "Water", "Start", "Target",
                                                     "Grass",    "Rock",  "Pad",   "Block",
                                                     "Log",      "LogX",  "LogY",  "Boulder"};
}  // namespace

std::string_view TagName(Tag tag) {
    return kNames[static_cast<std::size_t>(tag)];
}

Tag TagNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Tag>(i);
        }
    }
    return Tag::Untagged;
}

}  // namespace nw::rules
