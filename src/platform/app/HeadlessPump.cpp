/*
 * Runs engine frames back to back until the count is reached, a quit is requested or a signal
 * arrives.
 */
#include "platform/app/HeadlessPump.h"

#include "platform/app/QuitSignal.h"
#include "platform/core/Engine.h"

namespace tl {

long HeadlessPump::Run(Engine& engine, long frames) {
  long n = 0;
  while ((frames < 0 || n < frames) && !engine.QuitRequested()) {
    if (QuitSignal::Forward(engine)) break;
    // The step is constant, so game time follows the number of frames and not the machine's speed.
    engine.Frame(kFrame);
    ++n;
  }
  return n;
}

}  // namespace tl
