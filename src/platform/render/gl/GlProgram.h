#pragma once
// Private: a linked GL program with its uniforms looked up once. Every sampler gets its own
// texture unit at link time, so samplers of different types never share one.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl {

// Lets the maps be searched by string_view without building a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

class GlProgram {
 public:
  // Null, with the compiler's log in `error`, when a stage does not compile or link.
  static std::unique_ptr<GlProgram> Build(std::string_view vertex, std::string_view fragment,
                                          std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint Id() const { return id_; }
  // -1 when the program has no such active uniform.
  GLint Location(std::string_view name) const;
  // -1 when the program has no such sampler.
  int SamplerUnit(std::string_view name) const;

  // Which view the per-view uniforms were last set for.
  uint64_t viewSerial = 0;

 private:
  GlProgram() = default;
  void ReadUniforms();

  GLuint id_ = 0;
  NameMap<GLint> locations_;
  NameMap<int> samplerUnits_;
  int samplerCount_ = 0;
};

}  // namespace tl
