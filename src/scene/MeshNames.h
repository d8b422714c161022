#pragma once
// The primitive meshes the scene is made of. Each is one scene unit across, centred on its
// node; a node's scale gives it its size. A renderer needs to know only these.

#include <string_view>

namespace nw::mesh {

inline constexpr std::string_view kCube = "cube";
inline constexpr std::string_view kCylinder = "cylinder";
inline constexpr std::string_view kSphere = "sphere";
inline constexpr std::string_view kCone = "cone";
inline constexpr std::string_view kDisc = "disc";    // a flat circle facing up
inline constexpr std::string_view kRing = "ring";    // a flat ring facing up
inline constexpr std::string_view kPlane = "plane";  // a flat square facing up

}  // namespace nw::mesh
