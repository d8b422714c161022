#pragma once
// The live tag of a board tile: what every decision about the tile reads. The scene objects
// carry it as text (the names below, compared exactly); the model keeps it as a value.

#include <string_view>

namespace nw::rules {

enum class Tag : unsigned char {
    Untagged,  // sand: plain ground, nothing happens there
    Water,
    Start,
    Target,  // the nest
    Grass,
    Rock,
    Pad,
    Block,    // stone, or a boulder standing on the tile
    Log,      // a standing log
    LogX,     // a fallen log lying along x (the bird inside it moves only along x)
    LogY,     // along y
    Boulder,  // a boulder cell as built, before the board marks it blocked
};

// The tag's text on a scene object.
std::string_view TagName(Tag tag);
// The tag a text names; a text that names none reads as Untagged.
Tag TagNamed(std::string_view name);

}  // namespace nw::rules
