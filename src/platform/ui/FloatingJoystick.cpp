/*
 * Merges touch, keys and gamepad into one steering vector. Pointer events update the touch value
 * and ReadDevices the other two; both paths end in ChooseOutput, which picks the driving source,
 * sets the output and shows or hides the visuals. Events are raised after that, so handlers read
 * the new direction. The list of enabled joysticks is shared: Current searches it and UpdateAll
 * walks it.
 */
#include "platform/ui/FloatingJoystick.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace tl {
namespace {

std::vector<Ref<FloatingJoystick>>& Joysticks() {
  static std::vector<Ref<FloatingJoystick>> joysticks;
  return joysticks;
}

Vec2 ClampToDisc(Vec2 v) {
  float length = v.Length();
  return length > 1 ? v / length : v;
}

// Opposite directions held together cancel to 0.
float Axis(bool positive, bool negative) {
  return static_cast<float>(positive) - static_cast<float>(negative);
}

// Moves the rect so that its drawn centre lands on `point`.
void CenterAt(RectTransform& rect, Vec2 point) {
  // The delta is in screen pixels and is added to the world position, which fits an overlay
  // canvas, whose root is placed in pixel coordinates.
  Vec2 delta = point - rect.ScreenRect().Center();
  if (delta == Vec2{}) return;
  Transform& t = rect.GetTransform();
  t.SetPosition(t.Position() + Vec3{delta.x, delta.y, 0});
}

struct Direction4 {
  bool up, down, left, right;
  // Normalizing keeps diagonals no faster than straight moves: up and right give about (0.71,
  // 0.71), not (1, 1).
  Vec2 Value() const { return Vec2{Axis(right, left), Axis(up, down)}.Normalized(); }
};

Direction4 KeysHeld(const InputSystem& in) {
  auto held = [&](Key a, Key b) { return in.KeyHeld(a) || in.KeyHeld(b); };
  return {held(Key::W, Key::Up), held(Key::S, Key::Down), held(Key::A, Key::Left),
          held(Key::D, Key::Right)};
}

bool AnyKeyWentDown(const InputSystem& in) {
  for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right})
    if (in.KeyDown(k)) return true;
  return false;
}

Direction4 PadHeld(const InputSystem& in) {
  using B = GamepadButton;
  return {in.ButtonHeld(B::DPadUp), in.ButtonHeld(B::DPadDown), in.ButtonHeld(B::DPadLeft),
          in.ButtonHeld(B::DPadRight)};
}

}  // namespace

void FloatingJoystick::Describe(Fields<FloatingJoystick>& f) {
  f.Field("background", &FloatingJoystick::background)
      .Field("handle", &FloatingJoystick::handle)
      .Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("useKeys", &FloatingJoystick::useKeys)
      .Field("useGamepad", &FloatingJoystick::useGamepad);
}

FloatingJoystick* FloatingJoystick::Current() {
  auto& all = Joysticks();
  // New joysticks are appended when enabled, so the search runs from the back.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (FloatingJoystick* j = it->Get(); j && j->IsActiveAndEnabled()) return j;
  return nullptr;
}

void FloatingJoystick::UpdateAll(const InputSystem& input) {
  // Works on a copy, since handlers raised by ReadDevices may enable or disable joysticks and so
  // change the list.
  std::vector<Ref<FloatingJoystick>> all = Joysticks();
  for (auto& ref : all)
    if (FloatingJoystick* j = ref.Get(); j && j->IsActiveAndEnabled()) j->ReadDevices(input);
}

void FloatingJoystick::WhenEnabled() {
  Joysticks().emplace_back(this);
  Reset();
}

void FloatingJoystick::WhenDisabled() {
  std::erase_if(Joysticks(), [this](const Ref<FloatingJoystick>& r) { return !r || r == this; });
  Reset();
}

void FloatingJoystick::Reset() {
  // Forgetting the id makes later drags and the release of that finger count for nothing.
  touchId_ = kNoTouch;
  touchValue_ = keysValue_ = padValue_ = output_ = {};
  keysHeld_ = padHeld_ = false;
  source_ = Source::None;
  ShowVisuals(false);
}

void FloatingJoystick::OnPointerDown(const UIPointerEvent& e) {
  if (touchId_ != kNoTouch) return;  // one finger steers at a time
  touchId_ = e.pointerId;
  // Centre and finger start at the same point, so a press alone steers nowhere until the finger
  // moves.
  center_ = finger_ = e.position;
  touchValue_ = {};
  source_ = Source::Touch;
  ChooseOutput();
  OnPressed.Invoke();
}

void FloatingJoystick::OnPointerDrag(const UIPointerEvent& e) {
  if (e.pointerId != touchId_) return;
  // A finger resting still does not take control back from keys or pad; it has to move.
  if (e.position != finger_) source_ = Source::Touch;
  Follow(e.position);
  ChooseOutput();
}

void FloatingJoystick::OnPointerUp(const UIPointerEvent& e) {
  if (e.pointerId != touchId_) return;
  // Cleared before ChooseOutput, so that touch counts as idle and a held pad or key can take over.
  touchId_ = kNoTouch;
  touchValue_ = {};
  ChooseOutput();
  OnReleased.Invoke();
}

void FloatingJoystick::ReadDevices(const InputSystem& input) {
  keysValue_ = useKeys ? KeysHeld(input).Value() : Vec2{};
  Vec2 pad;
  if (useGamepad) {
    pad = DeadZoned(input.LeftStick());
    // The D-pad counts only while the stick rests inside the dead zone.
    if (pad == Vec2{}) pad = PadHeld(input).Value();
  }
  // Compared before padValue_ is overwritten, as only the change from rest to pushed makes the pad
  // the source.
  bool padStarted = pad != Vec2{} && padValue_ == Vec2{};
  padValue_ = pad;
  // Needs a fresh key press: keys merely held on do not take control back from a finger or the
  // pad. A pad push starting in the same frame wins, as it is tested after this.
  if (keysValue_ != Vec2{} && AnyKeyWentDown(input)) source_ = Source::Keys;
  if (padStarted) source_ = Source::Gamepad;
  ChooseOutput();
  // The pad's edge is skipped when the keys' handler has destroyed or disabled this joystick,
  // since its members may be gone.
  if (Edge(keysHeld_, keysValue_ != Vec2{})) Edge(padHeld_, padValue_ != Vec2{});
}

bool FloatingJoystick::Edge(bool& was, bool held) {
  if (was == held) return true;
  // Stored before the event, so the handler's side effects cannot make the same change count
  // twice.
  was = held;
  Ref<FloatingJoystick> self(this);
  (held ? OnPressed : OnReleased).Invoke();
  return self && IsActiveAndEnabled();
}

void FloatingJoystick::Follow(Vec2 point) {
  finger_ = point;
  float radius = RadiusPixels();
  // Without a background there is no radius to divide by, and the touch value stays as it was.
  if (radius <= 0) return;
  Vec2 d = point - center_;
  float length = d.Length();
  // With radius 100 and the finger 150 to the right, the centre moves by 150 * (50 / 150) = 50,
  // which leaves the finger exactly on the rim.
  if (length > radius) center_ += d * ((length - radius) / length);  // drag the base along
  touchValue_ = DeadZoned((point - center_) / radius);
}

float FloatingJoystick::RadiusPixels() {
  RectTransform* base = background.Get();
  return base ? base->ScreenRect().width * 0.5f * handleRange : 0;
}

Vec2 FloatingJoystick::DeadZoned(Vec2 value) const {
  value = ClampToDisc(value);
  // Values past the dead zone are not rescaled: at 0.15, a length of 0.14 reads as zero and 0.16
  // stays 0.16.
  return value.Length() < deadZone ? Vec2{} : value;
}

void FloatingJoystick::ChooseOutput() {
  auto active = [this](Source s) {
    switch (s) {
      case Source::Touch:
        return touchId_ != kNoTouch;
      case Source::Keys:
        return keysValue_ != Vec2{};
      case Source::Gamepad:
        return padValue_ != Vec2{};
      case Source::None:
        break;
    }
    return false;
  };
  // The source used last keeps driving until it goes idle; then whichever is still held.
  if (!active(source_)) {
    source_ = Source::None;
    // The order is the priority among sources still active: touch, then gamepad, then keys.
    for (Source s : {Source::Touch, Source::Gamepad, Source::Keys})
      if (active(s)) {
        source_ = s;
        break;
      }
  }
  output_ = source_ == Source::Touch     ? touchValue_
            : source_ == Source::Keys    ? keysValue_
            : source_ == Source::Gamepad ? padValue_
                                         : Vec2{};
  ShowVisuals(source_ == Source::Touch);
  if (visualsShown_) PlaceVisuals();
}

void FloatingJoystick::ShowVisuals(bool show) {
  visualsShown_ = show;
  // A visual on the joystick's own object is left alone, since deactivating it would switch off
  // the joystick too.
  for (RectTransform* r : {background.Get(), handle.Get()})
    if (r && &r->GetObject() != &GetObject()) r->GetObject().SetActive(show);
}

void FloatingJoystick::PlaceVisuals() {
  // The background moves first, because a handle parented under it would be carried along and lose
  // its place.
  if (RectTransform* base = background.Get()) CenterAt(*base, center_);
  // Following keeps the finger within the radius, so the handle sits right under it.
  if (RectTransform* knob = handle.Get()) CenterAt(*knob, finger_);
}

}  // namespace tl
