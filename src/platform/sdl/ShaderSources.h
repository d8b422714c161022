#pragma once
// The renderer's shader bodies, without version lines (ShaderProgram::Build adds them). Every
// body stays inside what both GLSL 330 core and GLSL ES 3.00 accept: explicit attribute and
// output locations, in/out, texture(), dFdx/dFdy; no integer-precision tricks, no extensions.
//
// Scene shaders: with kWaterDefine in front (WATER defined, and the swell both stages share)
// they build the water variant: vertex ripple, faceted normals worked out per pixel from the
// swell at the facets' corners, shimmer and glints.

#include <string_view>

namespace nw::shaders {

extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;
extern const std::string_view kWaterDefine;

}  // namespace nw::shaders
