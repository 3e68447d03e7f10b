#pragma once
// A module's hook into the frame. The engine calls each phase on every installed system,
// in ascending order value (ties keep installation order).
//
// Frame order:
//  1. Input()                       pointer, keys, joystick, presses
//  2. physics steps of 0.02 s from accumulated scaled time (none while the time scale is 0),
//     each: behaviours' EveryPhysicsStep, then PhysicsStep() of every system
//     (physics-step tweens and routines, then collision detection and callbacks)
//  3. pending OnStart, then behaviours' EveryFrame
//  4. routines waiting on time or the next frame, then Update() (tweens in scaled and real time)
//  5. Animate() (navigation agents, then animators and their events)
//  6. behaviours' LateInFrame
//  7. end of frame: destruction, scene loads, then EndOfFrame() (preference store flush)
//  8. Present() (drawing and sound; skipped headless)
namespace tl {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Input() {}
  virtual void PhysicsStep(float fixedDelta) { (void)fixedDelta; }
  virtual void Update(float scaledDelta, float realDelta) {
    (void)scaledDelta;
    (void)realDelta;
  }
  virtual void Animate(float scaledDelta) { (void)scaledDelta; }
  virtual void EndOfFrame() {}
  virtual void Present() {}
  // True for a system that draws frames; without one, what only draws is never looked at.
  virtual bool Draws() const { return false; }
  // Raised in the frame the app loses or regains focus, and before teardown on quit.
  virtual void AppPaused(bool paused) { (void)paused; }
  virtual void AppQuits() {}
};

// Order values of the engine's own systems, so phases run in the documented order.
namespace system_order {
inline constexpr int kInput = 100;
inline constexpr int kTween = 200;
inline constexpr int kPhysics = 300;
inline constexpr int kNavigation = 400;
inline constexpr int kAnimation = 500;
inline constexpr int kAudio = 600;
inline constexpr int kStore = 700;
inline constexpr int kRender = 800;
}  // namespace system_order

}  // namespace tl
