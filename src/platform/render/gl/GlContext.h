#pragma once
// An OpenGL 3.3 core or OpenGL ES 3.0 context on an SDL window. A hidden window gives off-screen
// drawing; under SDL_VIDEODRIVER=offscreen (GL through EGL) no display is needed at all.
#include <memory>
#include <string>

struct SDL_Window;

namespace tl {

enum class GraphicsApi { OpenGL, OpenGLES };

struct GlContextOptions {
  int width = 540, height = 960;
  GraphicsApi api = GraphicsApi::OpenGL;
  bool visible = false;
  bool resizable = false;
  int multisamples = 0;
  bool vsync = false;
  std::string title = "Tracklayer";
};

class GpuGarbage;

class GlContext {
 public:
  // Null, with a logged error, when no such context can be made here.
  static std::unique_ptr<GlContext> Create(const GlContextOptions& options);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  GraphicsApi Api() const { return api_; }
  SDL_Window* Window() const { return window_; }
  const std::string& Description() const { return description_; }
  void MakeCurrent();
  int DrawableWidth() const;
  int DrawableHeight() const;
  void SwapBuffers();

  // GL names of resources released while this context lives; deleted once it is current.
  const std::shared_ptr<GpuGarbage>& Garbage() const { return garbage_; }
  void CollectGarbage();

 private:
  GlContext() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GraphicsApi api_ = GraphicsApi::OpenGL;
  std::string description_;
  std::shared_ptr<GpuGarbage> garbage_;
};

}  // namespace tl
