/*
 * Holds the GLSL text of three shader pairs and a block of water code shared by two stages. The
 * scene pair lights coloured geometry, the shadow pair draws soft round spots and the overlay pair
 * draws tinted textures. With kWaterDefine ahead of both scene bodies, the vertex stage sends the
 * plane and the swell's phase steps on, and the fragment stage rebuilds the facets from them.
 * Within a pair, each input of the fragment stage has to match an output of the vertex stage in
 * name and type.
 */
#include "platform/sdl/ShaderSources.h"

namespace nw::shaders {

// The world matrix arrives as four columns, with separate columns for normals so that they can be
// transformed differently from positions. The water variant expects a plane from -0.5 to 0.5 in x
// and z: aWorld0 then spans its full width, and dividing by kFacets gives one cell. A plane 4
// units wide has cells of 4 / 8 = 0.5. The flat outputs need the same matrix at all corners of a
// triangle.
const std::string_view kSceneVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColour;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;

#ifdef WATER
// The fragment shader works out the facets of the moving surface itself, so a water tile
// is two triangles: where the plane lies (its centre and local x and z axes in the world),
// and where this point is on it. A facet's corners are one cell apart, so the swell's phases
// there differ from its first corner's by the same steps all over the tile: their sines and
// cosines come from here, and the fragment needs the sines of one corner only.
out vec2 vOnPlane;
flat out vec3 vPlaneCentre;
flat out vec3 vPlaneX;
flat out vec3 vPlaneZ;
flat out vec3 vSinStepX;
flat out vec3 vCosStepX;
flat out vec3 vSinStepZ;
flat out vec3 vCosStepZ;
flat out vec3 vSinStepXZ;
flat out vec3 vCosStepXZ;
#endif

void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 position = world * vec4(aPosition, 1.0);
#ifdef WATER
    position.y += Swell(position.xz);
    vOnPlane = aPosition.xz;
    vPlaneCentre = aWorld3.xyz;
    vPlaneX = aWorld0.xyz;
    vPlaneZ = aWorld2.xyz;
    vec3 stepX = SwellPhaseStep(aWorld0.xz / kFacets);
    vec3 stepZ = SwellPhaseStep(aWorld2.xz / kFacets);
    vSinStepX = sin(stepX);
    vCosStepX = cos(stepX);
    vSinStepZ = sin(stepZ);
    vCosStepZ = cos(stepZ);
    vSinStepXZ = sin(stepX + stepZ);
    vCosStepXZ = cos(stepX + stepZ);
#endif
    vWorld = position.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * position;
}
)glsl";

// FacetNormal finds the cell, then the triangle within it. For vOnPlane (0.1, -0.3), grid is (4.8,
// 1.6), cell (4, 1) and inCell (0.8, 0.6), so the triangle along x is taken. The clamp keeps the
// far edge, where grid reaches 8, in cell 7. Corner a gets its swell last because c and side start
// from its flat height. The two triangles wind opposite ways, so a normal pointing down is
// flipped. In main, ambient light runs from ground at n.y = -1 to sky at 1. Shimmer starts where
// ripple passes 0.55.
const std::string_view kSceneFragment = R"glsl(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;

uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uToCamera;
#ifndef WATER
uniform float uTime;
#endif
uniform float uShimmer;
uniform float uGlint;

layout(location = 0) out vec4 outColour;

#ifdef WATER
in vec2 vOnPlane;
flat in vec3 vPlaneCentre;
flat in vec3 vPlaneX;
flat in vec3 vPlaneZ;
flat in vec3 vSinStepX;
flat in vec3 vCosStepX;
flat in vec3 vSinStepZ;
flat in vec3 vCosStepZ;
flat in vec3 vSinStepXZ;
flat in vec3 vCosStepXZ;

// The swell's sines at a phase one step on: sin(a + b) = sin a cos b + cos a sin b.
vec3 SinesStepped(vec3 sines, vec3 cosines, vec3 sinStep, vec3 cosStep) {
    return sines * cosStep + cosines * sinStep;
}

// Facets across a plane: cells split corner to corner into two triangles, as a grid mesh
// would be, each tilted by the swell at its corners.
vec3 FacetNormal() {
    vec2 grid = (vOnPlane + 0.5) * kFacets;
    vec2 cell = clamp(floor(grid), 0.0, kFacets - 1.0);
    vec2 inCell = grid - cell;
    vec2 local = cell / kFacets - 0.5;
    vec3 a = vPlaneCentre + vPlaneX * local.x + vPlaneZ * local.y;
    vec3 phases = SwellPhases(a.xz);
    vec3 sines = sin(phases);
    vec3 cosines = cos(phases);
    vec3 c = a + (vPlaneX + vPlaneZ) / kFacets;
    c.y += SwellOf(SinesStepped(sines, cosines, vSinStepXZ, vCosStepXZ));
    bool alongX = inCell.x >= inCell.y;
    vec3 side = a + (alongX ? vPlaneX : vPlaneZ) / kFacets;
    side.y += SwellOf(alongX ? SinesStepped(sines, cosines, vSinStepX, vCosStepX)
                             : SinesStepped(sines, cosines, vSinStepZ, vCosStepZ));
    a.y += SwellOf(sines);
    vec3 n = normalize(cross(c - a, side - a));
    return n.y < 0.0 ? -n : n;
}
#endif

void main() {
#ifdef WATER
    vec3 n = FacetNormal();
#else
    vec3 n = normalize(vNormal);
#endif
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 rgb = vColour.rgb * (ambient + uLightColour * diffuse);
    float alpha = vColour.a;
#ifdef WATER
    float ripple = sin(vWorld.x * 0.8 + uTime * 1.9) * sin(vWorld.z * 0.7 - uTime * 1.4);
    float shimmer = uShimmer * smoothstep(0.55, 1.0, ripple);
    float glint = 0.0;
    if (uGlint > 0.0) {  // the same for every pixel: quality 1 skips the power altogether
        vec3 halfway = normalize(uToLight + uToCamera);
        glint = uGlint * pow(max(dot(n, halfway), 0.0), 80.0);
    }
    rgb += (shimmer * 0.35 + glint) * uLightColour;
    alpha = min(1.0, alpha + shimmer * 0.25 + glint);
#endif
    outColour = vec4(rgb, alpha);
}
)glsl";

// Has to precede the body, whose WATER checks and swell calls depend on it; it also declares
// uTime, which the fragment body therefore declares only without WATER. The swell heights add up
// to 1, so SwellOf runs from 0 with all sines at 1 down to -uWaveHeight with all at -1; a larger
// sum would lift the water above its rest height. SwellPhaseStep must stay linear without a
// constant: the fragment stage relies on equal steps giving equal phase changes everywhere.
const std::string_view kWaterDefine = R"glsl(#define WATER
uniform float uTime;
uniform float uWaveHeight;

// Facets across a water plane, each way.
const float kFacets = 8.0;

// Three slow crossing swells in world space, so neighbouring tiles join up. The surface only
// ever sinks below its rest height, never rising through the banks around it.
const vec3 kSwellHeights = vec3(0.45, 0.35, 0.2);

// The three swells' phases at a point, and how far they move over a step in the world.
vec3 SwellPhaseStep(vec2 step) {
    return vec3(step.x * 0.31, (step.x + step.y) * 0.23, step.y * 0.47);
}
vec3 SwellPhases(vec2 p) {
    return SwellPhaseStep(p) + uTime * vec3(1.1, -0.8, 1.6);
}
// The surface's height from the three swells' sines.
float SwellOf(vec3 sines) {
    return uWaveHeight * (dot(sines, kSwellHeights) - 1.0) * 0.5;
}
float Swell(vec2 p) {
    return SwellOf(sin(SwellPhases(p)));
}

)glsl";

// Lays a square flat in the xz plane: aSpot.xyz is its centre and w scales the corner. A spot (2,
// 0, 3, 0.5) puts corner (1, -1) at (2.5, 0, 2.5).
const std::string_view kShadowVertex = R"glsl(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSpot;

uniform mat4 uViewProjection;

out vec2 vLocal;

void main() {
    vLocal = aCorner;
    vec3 position = vec3(aSpot.x + aCorner.x * aSpot.w, aSpot.y, aSpot.z + aCorner.y * aSpot.w);
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)glsl";

// Full strength up to 0.3 from the centre, half at 0.65 and nothing from 1.0 outwards, so the
// square's corners vanish and the spot looks round.
const std::string_view kShadowFragment = R"glsl(
in vec2 vLocal;

uniform vec4 uShadowColour;

layout(location = 0) out vec4 outColour;

void main() {
    float fade = 1.0 - smoothstep(0.3, 1.0, length(vLocal));
    outColour = vec4(uShadowColour.rgb, uShadowColour.a * fade);
}
)glsl";

// Positions stay in pixels until uProjection maps them, all at depth 0.
const std::string_view kOverlayVertex = R"glsl(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;

uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColour;

void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPixel, 0.0, 1.0);
}
)glsl";

// The product lets a white texel take the vertex colour unchanged, while a grey one darkens it.
const std::string_view kOverlayFragment = R"glsl(
in vec2 vUv;
in vec4 vColour;

uniform sampler2D uTexture;

layout(location = 0) out vec4 outColour;

void main() {
    outColour = texture(uTexture, vUv) * vColour;
}
)glsl";

}  // namespace nw::shaders
