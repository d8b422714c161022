#pragma once
// The low-poly primitives every model is built of, by the names the scene uses ("cube",
// "cylinder", "sphere", "cone", "disc", "ring", "plane"). Each is one unit across and centred
// on its node; flat shapes lie in y = 0 facing up.

#include <array>
#include <string_view>

#include "platform/sdl/MeshData.h"

namespace nw {

class PrimitiveMeshes {
  public:
    static constexpr int kRoundSegments = 16;
    static constexpr int kRingSegments = 24;
    static constexpr float kRingInnerRadius = 0.38f;
    static constexpr int kSphereSubdivisions = 2;

    // The drawable names in index order; the renderer's mesh indices follow it.
    static constexpr std::array<std::string_view, 7> kNames = {"cube", "cylinder", "sphere", "cone",
                                                               "disc", "ring",     "plane"};
    static constexpr int kCount = static_cast<int>(kNames.size());

    // Index into kNames, or -1 for a name that is not a primitive.
    static int IndexOf(std::string_view name);
    static MeshData Build(int index);

    static MeshData Cube();
    static MeshData Cylinder();
    static MeshData Sphere();
    static MeshData Cone();
    static MeshData Disc();
    static MeshData Ring();
    static MeshData Plane();
};

}  // namespace nw
