/*
 * Compiles and links a vertex and a fragment shader, then records the active uniforms so that
 * later lookups need no GL call. Build runs the steps in order and hands out a program only when
 * all succeed. Building and destroying both call GL directly, so the right context must be current
 * for each.
 */
#include "platform/render/gl/GlProgram.h"

#include <algorithm>

namespace tl {
namespace {

// GL's length counts the closing null, and may be 0 when there is no log. Returning through c_str
// cuts the string at that null.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

// The length is passed along because a string_view need not end in a null. Failure appends to the
// error and returns 0, which is no valid shader name.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  error += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

bool IsSampler(GLenum type) {
  return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_3D ||
         type == GL_SAMPLER_CUBE;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view vertex, std::string_view fragment,
                                            std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  // Both stages are compiled before this test, so one failed build reports the errors of both.
  // Deleting name 0 does nothing.
  if (!vs || !fs) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return nullptr;
  }
  std::unique_ptr<GlProgram> program(new GlProgram());
  program->id_ = glCreateProgram();
  glAttachShader(program->id_, vs);
  glAttachShader(program->id_, fs);
  glLinkProgram(program->id_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program->id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error += "link: " + InfoLog(program->id_, true);
    return nullptr;
  }
  program->ReadUniforms();
  return program;
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::ReadUniforms() {
  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i writes to the program in use, so this one must be current first. It stays current
  // afterwards.
  glUseProgram(id_);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    // GL names an array by its first element, so a uniform array is looked up as "name[0]".
    std::string key(name, static_cast<size_t>(length));
    GLint location = glGetUniformLocation(id_, key.c_str());
    locations_[key] = location;
    if (IsSampler(type)) {
      // Two samplers get units 0 and 1 in the order GL lists them. The value stays with the
      // program, so drawing only has to bind textures to those units.
      glUniform1i(location, samplerCount_);
      samplerUnits_[key] = samplerCount_++;
    }
  }
}

GLint GlProgram::Location(std::string_view name) const {
  auto it = locations_.find(name);
  return it != locations_.end() ? it->second : -1;
}

int GlProgram::SamplerUnit(std::string_view name) const {
  auto it = samplerUnits_.find(name);
  return it != samplerUnits_.end() ? it->second : -1;
}

}  // namespace tl
