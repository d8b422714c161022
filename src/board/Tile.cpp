#include "board/Tile.h"

namespace nw {

void Tile::Start() {
    log = false;
}

}  // namespace nw
