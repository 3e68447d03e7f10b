#include "platform/app/HeadlessPump.h"

#include "platform/core/Engine.h"

namespace tl {

long HeadlessPump::Run(Engine& engine, long frames) {
  long n = 0;
  while ((frames < 0 || n < frames) && !engine.QuitRequested()) {
    engine.Frame(kFrame);
    ++n;
  }
  return n;
}

}  // namespace tl
