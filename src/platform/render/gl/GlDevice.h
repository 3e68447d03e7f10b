#pragma once
// Private: the GL side shared by the scene and UI renderers: uploads, render targets, programs and
// a small render-state cache. Everything here expects its context to be current.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuMirrors.h"
#include "platform/render/gl/Shader.h"
#include "platform/render/gl/ShaderSources.h"

namespace tl {

class Mesh;
class Texture;
class RenderTexture;

struct TargetSize {
  int width = 0, height = 0;
};

class GlDevice {
 public:
  explicit GlDevice(GlContext& context);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  GlContext& Context() { return context_; }
  GraphicsApi Api() const { return context_.Api(); }
  // Makes the context current and frees what released resources left behind.
  void Begin();

  // Null (logged once) when the program does not build.
  GlProgram* SceneProgram(const Shader& shader, ShaderPass pass, bool skinned = false);
  GlProgram* Program(const std::string& key, const std::function<ProgramSource()>& source);

  // Uploads on first use and after every change.
  const GpuMesh& Prepare(const Mesh& mesh);
  void BindTexture(int unit, const Texture* texture);
  void BindRawTexture(int unit, GLuint texture);
  TargetSize BindTarget(const RenderTexture* target);
  TargetSize SizeOf(const RenderTexture* target) const;
  // Rows top to bottom, like an image file.
  Bitmap ReadPixels(const RenderTexture* target);

  void UploadInstances(const void* data, size_t bytes);
  // The bone palette of this view: three RGBA float texels (matrix rows) a bone.
  void UploadBones(std::span<const float> rows);
  GLuint BoneTexture() const { return boneTexture_; }
  // Points the instance attributes of the bound vertex array at this byte offset.
  void PointInstances(size_t byteOffset);

  void SetBlend(BlendMode blend);
  void SetDepth(bool test, bool write);
  void SetCull(CullMode cull, bool mirrored);

 private:
  GLuint TextureName(const Texture& texture);
  const GpuTarget& PrepareTarget(const RenderTexture& target);
  GpuOwner Owner() const { return context_.Garbage(); }

  GlContext& context_;
  NameMap<std::unique_ptr<GlProgram>> programs_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint boneTexture_ = 0;
  int boneRows_ = 0;
  int blend_ = -1, cull_ = -1, depth_ = -1;
};

}  // namespace tl
