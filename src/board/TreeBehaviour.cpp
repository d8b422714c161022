#include "board/TreeBehaviour.h"

namespace nw {

// Scenery only: nothing to set up before the first frame.
void TreeBehaviour::Start() {}

}  // namespace nw
