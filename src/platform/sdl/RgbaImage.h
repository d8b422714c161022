#pragma once
// A picture as RGBA bytes, top row first: a captured frame.

#include <cassert>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace nw {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    glm::u8vec4 at(int x, int y) const {
        assert(x >= 0 && y >= 0 && x < width && y < height);
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

}  // namespace nw
