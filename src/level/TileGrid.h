#pragma once
// A level's grid of brush codes, indexed [x, y]. A stored file can carry any rectangular size;
// the game only plays 10 x 10 grids, and checks that before it builds a board.

#include <cassert>
#include <vector>

namespace nw {

struct TileGrid {
    int width = 0;           // first index: columns x
    int height = 0;          // second index: rows y
    std::vector<int> cells;  // width * height codes, the second index running fastest

    TileGrid() = default;
    TileGrid(int w, int h, int fill = 0)
        : width(w),
          height(h),
          cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    int& at(int x, int y) {
        assert(Contains(x, y));
        return cells[Index(x, y)];
    }
    int at(int x, int y) const {
        assert(Contains(x, y));
        return cells[Index(x, y)];
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    bool operator==(const TileGrid&) const = default;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(y);
    }
};

}  // namespace nw
