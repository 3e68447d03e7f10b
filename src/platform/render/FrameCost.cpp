/*
 * Holds the last recorded work time in one file-local float.
 */
#include "platform/render/FrameCost.h"

namespace tl {
namespace {
float lastWork = -1;
}

void FrameCost::Record(float workSeconds) { lastWork = workSeconds; }
float FrameCost::LastWorkSeconds() { return lastWork; }

}  // namespace tl
