/*
 * Holds the GLSL of the scene's draws and puts together the two stages of a program.
 * SceneProgramSource turns a shader's defines, the pass and the skinning flag into one list,
 * chooses the toon or the unlit fragment text, and has ComposeGlsl set the version line and the
 * defines before each body. Both stages get the same list, so their conditional branches agree.
 * The names of varyings and uniforms tie the texts together, and a varying renamed in the vertex
 * text must be renamed in both fragment texts that read it.
 */
#include "platform/render/gl/ShaderSources.h"

namespace tl {
namespace {

// Places a vertex by its instance's matrix, and by its bone first when skinned. The bone is found
// from the instance's base plus the vertex's own number, three texels each: base 20 and bone 2
// start at texel 66, which in a texture 64 wide is column 2 of row 1. Both numbers arrive as
// floats, hence the rounding by 0.5. GLSL builds matrices from columns, so the fetched rows are
// transposed. The outline moves the vertex in world space, after all scaling, so its width does
// not grow with the model. The shadow lookup is shifted along the normal to keep a surface from
// shadowing itself.
constexpr std::string_view kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aHullNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
#ifdef SKINNED
layout(location = 10) in float iBoneBase;
layout(location = 11) in float aBone;
// Three texels a bone: the rows of its affine matrix relative to the instance.
uniform highp sampler2D uBones;

mat4 BoneMatrix() {
  int texel = (int(iBoneBase + 0.5) + int(aBone + 0.5)) * 3;
  int width = textureSize(uBones, 0).x;
  vec4 r0 = texelFetch(uBones, ivec2(texel % width, texel / width), 0);
  vec4 r1 = texelFetch(uBones, ivec2((texel + 1) % width, (texel + 1) / width), 0);
  vec4 r2 = texelFetch(uBones, ivec2((texel + 2) % width, (texel + 2) / width), 0);
  return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
#endif

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
uniform float _OutlineWidth;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vObjectPosition;
out vec4 vShadowPosition;

// The inverse transpose up to scale, so that normals survive non-uniform scaling.
vec3 WorldNormal(mat4 model, vec3 n) {
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  return normalize(cofactor * n) * handedness;
}

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#ifdef SKINNED
  model = model * BoneMatrix();
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 normal = WorldNormal(model, aNormal);
#ifdef OUTLINE
  world.xyz += WorldNormal(model, aHullNormal) * _OutlineWidth;
#endif
  vNormal = normal;
  vUv = aUv;
  vColor = aColor * iColor;
  vObjectPosition = aPosition;
  vShadowPosition = uLightViewProjection * vec4(world.xyz + normal * uNormalBias, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Value noise in object space, so a dissolving body keeps its pattern while it moves.
constexpr std::string_view kNoise = R"(
// Lattice points stay small in object space, well inside sin's precise range.
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

float ValueNoise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float x00 = mix(Hash(i), Hash(i + vec3(1.0, 0.0, 0.0)), f.x);
  float x10 = mix(Hash(i + vec3(0.0, 1.0, 0.0)), Hash(i + vec3(1.0, 1.0, 0.0)), f.x);
  float x01 = mix(Hash(i + vec3(0.0, 0.0, 1.0)), Hash(i + vec3(1.0, 0.0, 1.0)), f.x);
  float x11 = mix(Hash(i + vec3(0.0, 1.0, 1.0)), Hash(i + vec3(1.0, 1.0, 1.0)), f.x);
  return mix(mix(x00, x10, f.y), mix(x01, x11, f.y), f.z);
}

uniform float _Transparency;
uniform float _NoiseScale;

float DissolveNoise(vec3 p) {
  return 0.65 * ValueNoise(p * _NoiseScale) + 0.35 * ValueNoise(p * _NoiseScale * 2.7 + 7.1);
}

// Everything stays at 1 and nothing at 0.
float DissolveCut() { return _Transparency * 1.02 - 0.01; }
)";

constexpr std::string_view kToonFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vObjectPosition;
in vec4 vShadowPosition;
layout(location = 0) out vec4 oColor;

uniform sampler2D _MainTex;
uniform float _Shadow;
uniform sampler2D _MatcapTex;
uniform float _Matcap;
uniform sampler2D _ReflectionTex;
uniform float _Reflection;
uniform vec4 _EmissionColor;
uniform vec4 _OutlineColor;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;

uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uRamp;  // threshold, softness, diffuse share
uniform mat4 uView;
uniform vec4 uViewport;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // strength, texel size, depth bias

float ShadowVisibility() {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadow.y,
                                      p.z - uShadow.z));
  return mix(1.0, lit / 9.0, uShadow.x);
}

vec3 Lighting(vec3 n) {
  float ndl = dot(n, uLightDirection);
  float lit = smoothstep(uRamp.x - uRamp.y, uRamp.x + uRamp.y, ndl);
  lit *= mix(1.0, clamp(ndl, 0.0, 1.0), uRamp.z) * ShadowVisibility();
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toon = mix(ambient, uLightColor, lit);
  vec3 viewNormal = normalize(mat3(uView) * n);
  vec3 matcap = texture(_MatcapTex, viewNormal.xy * 0.5 + 0.5).rgb;
  return mix(toon, matcap, _Matcap);
}

void main() {
#ifdef DISSOLVE
  float noise = DissolveNoise(vObjectPosition);
  float cut = DissolveCut();
  if (noise > cut) discard;
#endif
#if defined(SHADOW_CASTER)
  oColor = vec4(0.0);
#elif defined(OUTLINE)
  oColor = vec4(_OutlineColor.rgb, 1.0);
#else
  vec4 albedo = texture(_MainTex, vUv) * vColor;
  vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
  vec3 colour = albedo.rgb * mix(vec3(1.0), Lighting(n), _Shadow);
  // A planar reflection camera sees the world mirrored left to right.
  vec2 screen = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
  colour = mix(colour, texture(_ReflectionTex, vec2(1.0 - screen.x, screen.y)).rgb, _Reflection);
  colour += _EmissionColor.rgb;
#ifdef DISSOLVE
  float edge = step(cut - _EdgeWidth, noise) * step(_Transparency, 0.999);
  colour = mix(colour, _EdgeColor.rgb, edge * _EdgeColor.a);
#endif
#ifdef TRANSPARENT
  oColor = vec4(colour, albedo.a * _Transparency);
#else
  oColor = vec4(colour, 1.0);
#endif
#endif
}
)";

// Reads only two of the vertex stage's outputs, as no light or shadow enters here. Without
// TRANSPARENT the alpha is written as 1, whatever the texture and colour hold.
constexpr std::string_view kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;

uniform sampler2D _MainTex;
uniform float _Transparency;

void main() {
  vec4 c = texture(_MainTex, vUv) * vColor;
#ifdef TRANSPARENT
  oColor = vec4(c.rgb, c.a * _Transparency);
#else
  oColor = vec4(c.rgb, 1.0);
#endif
}
)";

// Takes its own copy, so the shader's list is left as it was. The shader's own defines stay in for
// each pass, which is how a dissolving body also dissolves in its shadow; the forward pass adds
// nothing.
std::vector<std::string> WithPassDefine(std::vector<std::string> defines, ShaderPass pass) {
  if (pass == ShaderPass::Outline) defines.push_back("OUTLINE");
  if (pass == ShaderPass::ShadowCaster) defines.push_back("SHADOW_CASTER");
  return defines;
}

}  // namespace

std::string ComposeGlsl(GraphicsApi api, const std::vector<std::string>& defines,
                        std::string_view body) {
  // GLSL wants the version line before anything else, so it goes in ahead of the defines. The ES
  // text also sets precisions, because ES gives floats in fragment shaders and shadow samplers no
  // default; desktop GLSL does not need them.
  std::string out = api == GraphicsApi::OpenGLES
                        ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
                        : "#version 330 core\n";
  // Each name is defined without a value, which is enough for the ifdef tests in the bodies:
  // DISSOLVE becomes the line "#define DISSOLVE".
  for (const std::string& d : defines) out += "#define " + d + "\n";
  out += body;
  return out;
}

ProgramSource SceneProgramSource(GraphicsApi api, ShaderFamily family, ShaderPass pass,
                                 bool skinned, const std::vector<std::string>& defines) {
  // A skinned shadow pass of the dissolve shader ends up with DISSOLVE, SHADOW_CASTER and SKINNED,
  // in that order.
  std::vector<std::string> all = WithPassDefine(defines, pass);
  if (skinned) all.push_back("SKINNED");
  // Outlines and shadow casters are drawn by the toon program whatever the family.
  bool toon = family == ShaderFamily::Toon || pass != ShaderPass::Forward;
  // The unlit text has no branch for the outline or shadow defines, so it serves the forward pass
  // alone. The noise goes before the toon text because GLSL functions must be declared before they
  // are used; it is put in even when nothing dissolves.
  std::string fragment =
      toon ? std::string(kNoise) + std::string(kToonFragment) : std::string(kUnlitFragment);
  return {ComposeGlsl(api, all, kSceneVertex), ComposeGlsl(api, all, fragment)};
}

}  // namespace tl
