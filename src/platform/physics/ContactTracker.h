#pragma once
// Which pairs of bodies touch, step to step, so that each entry and each exit is reported
// exactly once, also when a body leaves the world while a batch of reports is under way.
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace tl {

using BodyId = uint64_t;  // 0 is no body

enum class ContactKind : uint8_t { Trigger, Collision };

struct ContactEvent {
  bool entered;
  ContactKind kind;
  BodyId a, b;  // a < b
  Vec3 point;
  Vec3 normal;  // from b towards a
};

class ContactListener {
 public:
  virtual ~ContactListener() = default;
  // May add or remove bodies; a removed body's exits are reported before it goes.
  virtual void OnContact(const ContactEvent& event) = 0;
};

class ContactTracker {
 public:
  struct Touch {
    BodyId a, b;  // a < b
    ContactKind kind;
    Vec3 point, normal;
  };

  // Replaces the touching set and reports the exits, then the entries, in pair order.
  void Update(std::vector<Touch> touching, ContactListener& listener);
  // Reports the exits of every announced pair of `body` (none without a listener), drops
  // its pending entries, and forgets it.
  void RemoveBody(BodyId body, ContactListener* listener);
  bool Touching(BodyId a, BodyId b) const;
  size_t PairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Touch touch;
    bool announced;
  };
  struct Pending {
    ContactEvent event;
    bool done;
  };

  Pair* Find(const ContactEvent& e);

  std::vector<Pair> pairs_;  // sorted by (a, b, kind)
  std::vector<Pending> pending_;
  bool updating_ = false;
};

}  // namespace tl
