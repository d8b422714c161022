#pragma once
// The state of a running game as one line of JSON: the dump of the headless runner. Its keys
// are a stable interface that tests, level checks and replays read: add keys, never rename.

#include <cstdint>
#include <string>

#include "platform/headless/FrameRecord.h"

namespace nw {
class NestwardScene;
class Scene;
}  // namespace nw

namespace nw::sim {

std::string DumpState(const Scene& scene, NestwardScene& game, const FrameRecord& record);

}  // namespace nw::sim
