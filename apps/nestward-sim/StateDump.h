#pragma once
// The state of a running game as one line of JSON: the dump of the headless runner. Its keys
// are a stable interface that tests, level checks and replays read: add keys, never rename.

#include <cstdint>
#include <string>

#include "platform/headless/FrameRecord.h"

namespace nw {
class GameObject;
class NestwardScene;
class Scene;
}  // namespace nw

namespace nw::sim {

// `focus` is the control the keys act on now (null while no menu takes them).
std::string DumpState(const Scene& scene, NestwardScene& game, const FrameRecord& record,
                      const GameObject* focus);

}  // namespace nw::sim
