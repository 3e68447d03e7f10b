#pragma once
// How much the renderer spends on a frame. Low draws without shadows and outlines, Medium with
// shadows, High with both. Read by the renderer every frame; headless runs only keep it.
namespace tl {

enum class QualityLevel { Low, Medium, High };

class RenderQuality {
 public:
  static QualityLevel Level();
  static void SetLevel(QualityLevel level);
  static bool Shadows() { return Level() != QualityLevel::Low; }
  static bool Outlines() { return Level() == QualityLevel::High; }
};

}  // namespace tl
