/*
 * Holds one quality level for the whole process, High until SetLevel changes it.
 */
#include "platform/render/RenderQuality.h"

namespace tl {
namespace {
QualityLevel level = QualityLevel::High;
}

QualityLevel RenderQuality::Level() { return level; }
void RenderQuality::SetLevel(QualityLevel l) { level = l; }

}  // namespace tl
