#pragma once
// A timeline of tweens, intervals and callbacks. Children are placed at start times; the
// sequence moves one playhead over them, so a child reads its start values when the playhead
// first reaches it. Children are visited in the order they were added, in reverse when the
// playhead moves backwards, so a later child on the same value wins.
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace tl {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();
  ~SequenceCore() override;

  // False (with a warning) when the tween cannot be placed here.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(Duration(), tween); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void AppendCallback(Callback callback);

  double Duration() const override;
  int KillTarget(const void* key, bool complete) override;

 protected:
  void Render(int loop, double eased, bool callbacks) override;
  void EndChildren(bool silent) override;

 private:
  struct Entry {
    double at = 0;
    double length = 0;  // intervals; tweens bring their own
    std::shared_ptr<TweenCore> tween;
    Callback callback;
    double End() const { return at + (tween ? tween->FullDuration() : length); }
  };

  bool CanAdopt(const std::shared_ptr<TweenCore>& tween) const;
  void Add(Entry entry);
  void EnterLoop(int loop, double duration, bool callbacks);
  void Sweep(double from, double to, bool callbacks);
  void Visit(size_t index, double from, double to, bool callbacks);

  std::vector<Entry> entries_;
  double lastStart_ = 0;
  double playhead_ = -1;  // below 0 until the first render, so callbacks at 0 fire
  int lastLoop_ = 0;
};

}  // namespace tl
