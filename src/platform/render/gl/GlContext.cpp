/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and takes both down again. Create works
 * in a fixed order: video subsystem, attributes, window, context, then the steps that need a
 * current context. If the window or context fails it returns null, and the destructor undoes what
 * was already set up.
 */
#include "platform/render/gl/GlContext.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GpuGarbage.h"

namespace tl {
namespace {

// Must run before the window is created, since SDL chooses the window's pixel format from these.
// The reset keeps an earlier context's settings, such as multisampling, from carrying over.
void SetAttributes(const GlContextOptions& options) {
  bool es = options.api == GraphicsApi::OpenGLES;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  if (options.multisamples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.multisamples);
  }
}

const char* ApiName(GraphicsApi api) {
  return api == GraphicsApi::OpenGLES ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// The GL driver keeps allocations for the life of the process, pointed to from its own
// globals, and reloading it for every context is slow: once loaded, it stays loaded. (Unloaded,
// those allocations would also read as leaks to the sanitizer build.)
void KeepDriverLoaded() {
  // Lists the files mapped into the process, each line ending in the path, which is cut out from
  // the first slash. RTLD_NOLOAD opens only what is already loaded, and RTLD_NODELETE keeps it
  // mapped after later closes. A library listed on several lines is simply marked again.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      dlopen(line.c_str() + slash, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // From here on the destructor balances the subsystem start above, on the early return too.
  std::unique_ptr<GlContext> gl(new GlContext());
  gl->api_ = options.api;
  SetAttributes(options);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                 (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  gl->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (gl->window_) gl->context_ = SDL_GL_CreateContext(gl->window_);
  // Catches both failures: without a window no context is tried, so this stays null.
  if (!gl->context_) {
    Log::Error("Cannot create an {} context: {}", ApiName(options.api), SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Runs after the context exists, when the driver's libraries have been loaded.
  KeepDriverLoaded();
  gl->garbage_ = std::make_shared<GpuGarbage>();
  gl->description_ = fmt::format("{} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return gl;
}

// The garbage is collected while the context still lives, then context, window and subsystem go in
// that order. After a failed Create there is no context and no garbage list, so that part is
// skipped.
GlContext::~GlContext() {
  if (context_) {
    MakeCurrent();
    CollectGarbage();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

// In pixels, not window units: on a display scaled by 2, a window 800 wide can give 1600.
int GlContext::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlContext::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void GlContext::CollectGarbage() {
  MakeCurrent();
  garbage_->Collect();
}

}  // namespace tl
