#pragma once
// Private: GLSL of the scene shaders. Every program is written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00 and gets its version header and defines when it is compiled.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Shader.h"

namespace tl {

enum class ShaderPass { Forward, Outline, ShadowCaster };

struct ProgramSource {
  std::string vertex, fragment;
};

// Prefixes a body with the version line, precision and defines for the API.
std::string ComposeGlsl(GraphicsApi api, const std::vector<std::string>& defines,
                        std::string_view body);
// `skinned` programs move each vertex by its bone from the palette texture.
ProgramSource SceneProgramSource(GraphicsApi api, ShaderFamily family, ShaderPass pass,
                                 bool skinned, const std::vector<std::string>& defines);

// Vertex attribute slots shared by every scene program and the mesh and instance buffers.
namespace attribute {
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kHullNormal = 4;
inline constexpr unsigned kModel = 5;  // four columns: 5 to 8
inline constexpr unsigned kInstanceColor = 9;
inline constexpr unsigned kBoneBase = 10;  // per instance: its first bone in the palette
inline constexpr unsigned kBone = 11;      // per vertex: its bone within the instance's
}  // namespace attribute

}  // namespace tl
