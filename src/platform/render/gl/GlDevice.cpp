/*
 * Turns meshes, textures and render targets into GL objects on demand and sets the state that
 * draws them. A mesh or texture carries its own GPU mirror, made anew for another context and
 * refilled when its version changes; a target's mirror is rebuilt when its size changes. Begin
 * belongs before a round of drawing, because it resets the cache that SetBlend, SetDepth and
 * SetCull compare against. For instanced draws, UploadInstances fills one shared buffer and
 * PointInstances then aims the bound vertex array at a part of it.
 */
#include "platform/render/gl/GlDevice.h"

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/Texture.h"

namespace tl {
namespace {

// One interleaved vertex of 52 bytes. Prepare takes stride and offsets from this struct, so a new
// field also needs its own VertexAttribute call there.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  float hullNormal[3];
  float bone;
};

// 84 bytes. PointInstances reads five groups of four floats and then one float at byte 80, so both
// must change together with the instance data.
constexpr GLsizei kInstanceStride = 21 * sizeof(float);  // model matrix, colour, first bone
// 1024 is not a multiple of three: bone 341 starts at texel 1023 and its other two rows lie on the
// next texture row, so a reader must work out x and y for each texel.
constexpr int kBoneTextureWidth = 1024;                     // texels; three a bone

// Clamping first keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, which rounds to 128.
uint8_t ColourByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Missing streams get defaults: up normals, zero UVs, white, bone 0 and hull normals worked out
// from the mesh. A stream that is present is indexed by vertex, so it needs an entry for each one.
std::vector<PackedVertex> Pack(const MeshData& data) {
  std::vector<Vec3> hull =
      data.hullNormals.empty() ? data.SmoothNormalsByPosition() : data.hullNormals;
  std::vector<PackedVertex> out(data.VertexCount());
  for (size_t i = 0; i < out.size(); ++i) {
    Vec3 p = data.positions[i];
    Vec3 n = data.normals.empty() ? Vec3::Up() : data.normals[i];
    Vec2 uv = data.uvs.empty() ? Vec2{} : data.uvs[i];
    Color c = data.colors.empty() ? Color::White() : data.colors[i];
    out[i] = {{p.x, p.y, p.z},
              {n.x, n.y, n.z},
              {uv.x, uv.y},
              {ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a)},
              {hull[i].x, hull[i].y, hull[i].z},
              data.bones.empty() ? 0.0f : static_cast<float>(data.bones[i])};
  }
  return out;
}

// GL stores the pointer in the bound vertex array together with the buffer now bound to
// GL_ARRAY_BUFFER, so both must be bound before this call. With normalised set, a byte of 255
// reaches the shader as 1.0.
void VertexAttribute(GLuint slot, GLint size, GLenum type, bool normalised, size_t offset) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, size, type, normalised ? GL_TRUE : GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offset));
}

GLint MinFilter(TextureFilter f) {
  switch (f) {
    case TextureFilter::Nearest:
      return GL_NEAREST;
    case TextureFilter::Linear:
      return GL_LINEAR;
    case TextureFilter::Mipmapped:
      return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

// An owner whose context is gone locks to null, which differs from the live one, so such a mirror
// is replaced too.
template <class Mirror>
bool NeedsNew(const std::unique_ptr<Mirror>& mirror, const GpuOwner& owner) {
  // A mirror made in another context cannot be used here; it hands its names back to that one.
  return !mirror || mirror->owner.lock() != owner.lock();
}

}  // namespace

// LEQUAL lets a later pass draw again at the same depth. Alignment 1 suits tightly packed rows: an
// R8 image 5 pixels wide has 5 bytes a row, where GL's default of 4 would step 8.
GlDevice::GlDevice(GlContext& context) : context_(context) {
  context_.MakeCurrent();
  glGenBuffers(1, &instanceBuffer_);
  glGenTextures(1, &boneTexture_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Programs delete their GL names directly instead of queuing them, so they must go while this
// context is current. The context is held by reference and has to outlive the device.
GlDevice::~GlDevice() {
  context_.MakeCurrent();
  programs_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteTextures(1, &boneTexture_);
}

// With the cached states at -1, the next call of each setter reaches GL even if it asks for the
// same state as before.
void GlDevice::Begin() {
  context_.CollectGarbage();
  // Other code (an overlay, the app) may have changed the state behind the cache.
  blend_ = cull_ = depth_ = -1;
}

// On a hit the source function is not called, so the key must name everything the source depends
// on. The pointer stays valid until the device is destroyed.
GlProgram* GlDevice::Program(const std::string& key, const std::function<ProgramSource()>& source) {
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  ProgramSource code = source();
  std::string error;
  std::unique_ptr<GlProgram> program = GlProgram::Build(code.vertex, code.fragment, error);
  if (!program) Log::Error("Shader program {} does not build: {}", key, error);
  // A failed build is stored as null, so later calls find it and neither compile nor log again.
  return programs_.emplace(key, std::move(program)).first->second.get();
}

GlProgram* GlDevice::SceneProgram(const Shader& shader, ShaderPass pass, bool skinned) {
  // An unlit shader in pass 1 with defines A and B gets "unlit#1+A+B". The order of defines
  // counts: B before A makes a second program.
  std::string key = fmt::format("{}#{}{}", shader.Family() == ShaderFamily::Toon ? "toon" : "unlit",
                                static_cast<int>(pass), skinned ? "+SKINNED" : "");
  for (const std::string& d : shader.Defines()) key += "+" + d;
  return Program(key, [&] {
    return SceneProgramSource(Api(), shader.Family(), pass, skinned, shader.Defines());
  });
}

// The mirror lives in the mesh and serves one context at a time, so drawing a mesh by turns in two
// contexts uploads it at every switch.
const GpuMesh& GlDevice::Prepare(const Mesh& mesh) {
  if (NeedsNew(mesh.gpu_, Owner())) {
    mesh.gpu_ = std::make_unique<GpuMesh>();
    mesh.gpu_->owner = Owner();
    glGenVertexArrays(1, &mesh.gpu_->vertexArray);
    glGenBuffers(1, &mesh.gpu_->vertexBuffer);
    glGenBuffers(1, &mesh.gpu_->indexBuffer);
  }
  GpuMesh& gpu = *mesh.gpu_;
  // A new mirror has version 0, so a mesh must report another number to get its first upload. This
  // early return binds nothing; the caller has to bind the vertex array itself.
  if (gpu.version == mesh.Version()) return gpu;
  std::vector<PackedVertex> vertices = Pack(mesh.Data());
  const std::vector<uint32_t>& indices = mesh.Data().indices;
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
               vertices.data(), GL_STATIC_DRAW);
  VertexAttribute(attribute::kPosition, 3, GL_FLOAT, false, offsetof(PackedVertex, position));
  VertexAttribute(attribute::kNormal, 3, GL_FLOAT, false, offsetof(PackedVertex, normal));
  VertexAttribute(attribute::kUv, 2, GL_FLOAT, false, offsetof(PackedVertex, uv));
  VertexAttribute(attribute::kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, color));
  VertexAttribute(attribute::kHullNormal, 3, GL_FLOAT, false, offsetof(PackedVertex, hullNormal));
  VertexAttribute(attribute::kBone, 1, GL_FLOAT, false, offsetof(PackedVertex, bone));
  // Divisor 1 advances these once per instance instead of per vertex. They have no pointer yet:
  // PointInstances must supply it before a draw. Every slot from kModel to kBoneBase is taken as
  // an instance attribute.
  for (GLuint slot = attribute::kModel; slot <= attribute::kBoneBase; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribDivisor(slot, 1);
  }
  // The index buffer binding is part of the vertex array's state, so it has to happen while that
  // array is bound. Indices are 32-bit, and draws must say so.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gpu.version = mesh.Version();
  return gpu;
}

// May bind the texture on whichever unit is active, which is why BindTexture selects the unit
// first. A render texture is caught before the pixel upload, since its image comes from its
// target.
GLuint GlDevice::TextureName(const Texture& texture) {
  if (auto* target = dynamic_cast<const RenderTexture*>(&texture))
    return PrepareTarget(*target).colour;
  if (NeedsNew(texture.gpu_, Owner())) {
    texture.gpu_ = std::make_unique<GpuTexture>();
    texture.gpu_->owner = Owner();
    glGenTextures(1, &texture.gpu_->texture);
  }
  GpuTexture& gpu = *texture.gpu_;
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  if (gpu.version == texture.Version()) return gpu.texture;
  bool r8 = texture.Format() == TextureFormat::R8;
  glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
               r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
  bool mipmaps = texture.Filter() == TextureFilter::Mipmapped;
  // The smaller levels do not follow a new level 0 by themselves, and a mipmapped filter without a
  // full chain leaves the texture incomplete.
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.Filter()));
  // Magnification has no mipmap modes, so Mipmapped becomes plain linear here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
  GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.version = texture.Version();
  return gpu.texture;
}

const GpuTarget& GlDevice::PrepareTarget(const RenderTexture& target) {
  bool stale = NeedsNew(target.target_, Owner()) || target.target_->width != target.Width() ||
               target.target_->height != target.Height();
  if (!stale) return *target.target_;
  // Also reached while drawing into another target, when this one is sampled: keep that bound.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // Replacing the mirror queues the old names with the context that made them. The old picture is
  // not carried over, so a resized target starts empty.
  target.target_ = std::make_unique<GpuTarget>();
  GpuTarget& gpu = *target.target_;
  gpu.owner = Owner();
  gpu.width = target.Width();
  gpu.height = target.Height();
  glGenTextures(1, &gpu.colour);
  glBindTexture(GL_TEXTURE_2D, gpu.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &gpu.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.colour, 0);
  // Depth sits in a renderbuffer, which can be tested against but not sampled. On a target without
  // one, the depth test lets every fragment pass.
  if (target.HasDepth()) {
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, gpu.width, gpu.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              gpu.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Render texture {} ({}x{}) is not complete", target.Name(), gpu.width, gpu.height);
  // A target sampled before anything drew into it shows clear black, not stale memory.
  glClearColor(0, 0, 0, 0);
  // The GL clear colour stays at clear black afterwards, so code that clears later must set its
  // own.
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  return gpu;
}

void GlDevice::BindTexture(int unit, const Texture* texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture ? TextureName(*texture) : 0);
}

void GlDevice::BindRawTexture(int unit, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

// Null stands for the window, here and in BindTarget and ReadPixels.
TargetSize GlDevice::SizeOf(const RenderTexture* target) const {
  if (target) return {target->Width(), target->Height()};
  return {context_.DrawableWidth(), context_.DrawableHeight()};
}

// The viewport is left as it was; the returned size lets the caller set it.
TargetSize GlDevice::BindTarget(const RenderTexture* target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? PrepareTarget(*target).framebuffer : 0);
  return SizeOf(target);
}

// GL returns the bottom row first, hence the flip. The call waits for pending drawing to finish
// and leaves the target bound.
Bitmap GlDevice::ReadPixels(const RenderTexture* target) {
  TargetSize size = BindTarget(target);
  Bitmap bitmap(size.width, size.height);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  bitmap.FlipVertically();
  return bitmap;
}

// Each upload starts at byte 0 and replaces the last, so offsets for PointInstances count from the
// newest data. Growth at least doubles: with room for 1000 bytes, a need of 1200 allocates 2000.
void GlDevice::UploadInstances(const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Draw calls in GL 3.3 and ES 3.0 take no first instance, so a batch is started by moving the
// pointers: the third instance begins at byte 168. The mesh's vertex array must be bound, as it
// stores them.
void GlDevice::PointInstances(size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 0; i < 5; ++i)
    glVertexAttribPointer(attribute::kModel + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(byteOffset + i * 4 * sizeof(float)));
  glVertexAttribPointer(attribute::kBoneBase, 1, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<const void*>(byteOffset + 20 * sizeof(float)));
}

// 400 bones make 1200 texels: two texture rows, one full and one with 176 texels. At least one row
// is allocated even for an empty palette, so the texture has storage.
void GlDevice::UploadBones(std::span<const float> rows) {
  int texels = static_cast<int>(rows.size() / 4);
  int height = std::max(1, (texels + kBoneTextureWidth - 1) / kBoneTextureWidth);
  glBindTexture(GL_TEXTURE_2D, boneTexture_);
  if (height > boneRows_) {
    // Float textures filter nowhere on ES 3.0; the shader fetches texels anyway.
    boneRows_ = std::max(height, boneRows_ * 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBoneTextureWidth, boneRows_, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  if (texels == 0) return;
  // The part-filled last row goes up separately, because one rectangle over all rows would read
  // past the end of the span.
  int full = texels / kBoneTextureWidth, rest = texels % kBoneTextureWidth;
  if (full > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBoneTextureWidth, full, GL_RGBA, GL_FLOAT,
                    rows.data());
  if (rest > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, rest, 1, GL_RGBA, GL_FLOAT,
                    rows.data() + static_cast<size_t>(full) * kBoneTextureWidth * 4);
}

// Additive adds colour scaled by its alpha and leaves the target's alpha alone. Ordinary blending
// builds up coverage: alpha 0.5 over 0.5 gives 0.75.
void GlDevice::SetBlend(BlendMode blend) {
  if (blend_ == static_cast<int>(blend)) return;
  blend_ = static_cast<int>(blend);
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Packs both flags into 0 to 3. GL writes no depth while the test is off, whatever the mask says,
// and the mask also governs depth clears, so writing must be on before one.
void GlDevice::SetDepth(bool test, bool write) {
  int state = (test ? 1 : 0) | (write ? 2 : 0);
  if (depth_ == state) return;
  depth_ = state;
  test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  glDepthMask(write ? GL_TRUE : GL_FALSE);
}

// Doubling the mode leaves the lowest bit for the mirror flag, so each pair has its own number.
// The front face is set even without culling, since gl_FrontFacing depends on it.
void GlDevice::SetCull(CullMode cull, bool mirrored) {
  int state = static_cast<int>(cull) * 2 + (mirrored ? 1 : 0);
  if (cull_ == state) return;
  cull_ = state;
  // Fronts wind clockwise; a mirroring matrix turns them anticlockwise on screen.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  if (cull == CullMode::None) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

}  // namespace tl
