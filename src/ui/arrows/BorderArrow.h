#pragma once
// An arrow at the edge of the arrows' area that points at something off screen and tells how
// far away it is. On screen the destination needs no arrow, which then fades out. Its panel
// aims it late in every frame, after which it may move it along the edge, clear of the others.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class CanvasGroup;
class Text;
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class ArrowsPanel;
struct ArrowSnapshot;

class BorderArrow : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<BorderArrow>& f);

  // Signed angle in degrees from screen right to (e, f): positive when f >= 0.
  static float ScreenAngle(float e, float f);
  // Strictly inside the screen: a point on its edge needs an arrow.
  static bool OnScreen(tl::Vec3 screenPoint, tl::Vec2 screen);
  // The triangle that points the nearest of eight ways to `angle` (degrees, as Angle()). The
  // interface draws glyphs upright, so the head's glyph turns by choosing it.
  static const char* HeadGlyph(float angle);
  // Every arrow of the scene, for the automation snapshot.
  static std::vector<ArrowSnapshot> Snapshots();

  void SetTarget(tl::SceneObject* target, tl::SceneObject* destination);
  // The controllers show and hide an arrow by switching its object.
  void Show();
  void Hide();
  tl::SceneObject* Destination() const { return _destination.Get(); }
  // Shown means the arrow's object is active and the destination off screen.
  bool Visible() const;
  tl::Vec2 ScreenPosition() const { return _screenPosition; }
  float Angle() const { return _angle; }
  // Metres from its target to its destination, as it last showed them.
  float Metres() const { return _metres; }

  // Places it at the edge of the area towards its destination, or fades it on screen.
  void Aim();
  // Places it at a screen point of the area's edge, pointing outwards from the screen's centre.
  void PointFrom(tl::Vec2 at);

  void OnCreate() override;
  void LateInFrame() override;

 private:
  void Place(tl::Vec2 at, float angle);

  tl::Ref<tl::Text> _distanceText;
  tl::Ref<tl::SceneObject> icon;
  tl::Ref<tl::Text> _head;
  tl::Ref<ArrowsPanel> _arrowsPanel;
  tl::Ref<tl::CanvasGroup> _canvasGroup;
  tl::Ref<tl::SceneObject> _target;
  tl::Ref<tl::SceneObject> _destination;
  tl::Vec2 _screenPosition;
  float _angle = 0;
  float _metres = 0;
  bool _onScreen = true;
};

}  // namespace game
