/*
 * Compares this step's touching pairs with the last step's and reports the differences. Update
 * merges the two sorted lists, queues exits and entries, stores the new set and only then calls
 * the listener. The listener may call RemoveBody during those reports, so both methods work on the
 * same queue and announced flags.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace tl {
namespace {

using Touch = ContactTracker::Touch;

// Point and normal stay out of the key, so a contact that slides is still the same pair, while a
// change of kind gives an exit and an entry.
bool KeyLess(const Touch& x, const Touch& y) {
  return std::tie(x.a, x.b, x.kind) < std::tie(y.a, y.b, y.kind);
}

bool SameKey(const Touch& x, const Touch& y) { return !KeyLess(x, y) && !KeyLess(y, x); }

bool Involves(BodyId a, BodyId b, BodyId body) { return a == body || b == body; }

ContactEvent EventOf(const Touch& t, bool entered) {
  return {entered, t.kind, t.a, t.b, t.point, t.normal};
}

}  // namespace

void ContactTracker::Update(std::vector<Touch> touching, ContactListener& listener) {
  assert(!updating_ && "contacts are not detected from inside a contact report");
  std::sort(touching.begin(), touching.end(), KeyLess);
  touching.erase(std::unique(touching.begin(), touching.end(), SameKey), touching.end());

  std::vector<Pair> next;
  next.reserve(touching.size());
  std::vector<Pending> entries;
  size_t i = 0, j = 0;
  pending_.clear();
  // Merge by key: with old pairs (1,2), (1,3) and new touches (1,3), (2,3) of one kind, (1,2)
  // exits, (1,3) carries its flag over and (2,3) enters.
  while (i < pairs_.size() || j < touching.size()) {
    bool stopped =
        j == touching.size() || (i < pairs_.size() && KeyLess(pairs_[i].touch, touching[j]));
    if (stopped) {
      if (pairs_[i].announced) pending_.push_back({EventOf(pairs_[i].touch, false), false});
      ++i;
      continue;
    }
    bool continues = i < pairs_.size() && SameKey(pairs_[i].touch, touching[j]);
    bool announced = continues && pairs_[i].announced;
    next.push_back({touching[j], announced});
    if (!announced) entries.push_back({EventOf(touching[j], true), false});
    if (continues) ++i;
    ++j;
  }
  pairs_ = std::move(next);
  pending_.insert(pending_.end(), entries.begin(), entries.end());

  // Reports can remove bodies, which marks their pending reports done: walk by index.
  updating_ = true;
  for (size_t k = 0; k < pending_.size(); ++k) {
    if (pending_[k].done) continue;
    pending_[k].done = true;
    ContactEvent event = pending_[k].event;
    if (event.entered) {
      Pair* pair = Find(event);
      if (!pair || pair->announced) continue;
      // Set before the listener runs: if it removes one of the bodies, RemoveBody must find the
      // flag to report the matching exit.
      pair->announced = true;
    }
    listener.OnContact(event);
  }
  pending_.clear();
  updating_ = false;
}

// Exits come from the queue, for pairs that have already left pairs_, and from announced pairs
// still in it. All are collected and forgotten before the first call, so a nested removal of the
// same body finds nothing to repeat.
void ContactTracker::RemoveBody(BodyId body, ContactListener* listener) {
  std::vector<ContactEvent> exits;
  for (Pending& p : pending_) {
    if (p.done || !Involves(p.event.a, p.event.b, body)) continue;
    p.done = true;
    if (!p.event.entered) exits.push_back(p.event);
  }
  for (const Pair& pair : pairs_)
    if (pair.announced && Involves(pair.touch.a, pair.touch.b, body))
      exits.push_back(EventOf(pair.touch, false));
  std::erase_if(pairs_, [&](const Pair& p) { return Involves(p.touch.a, p.touch.b, body); });
  if (!listener) return;
  for (const ContactEvent& e : exits) listener->OnContact(e);
}

bool ContactTracker::Touching(BodyId a, BodyId b) const {
  if (a > b) std::swap(a, b);
  return std::any_of(pairs_.begin(), pairs_.end(),
                     [&](const Pair& p) { return p.touch.a == a && p.touch.b == b; });
}

// Binary search, so pairs_ must stay sorted; null once a report has removed the pair.
ContactTracker::Pair* ContactTracker::Find(const ContactEvent& e) {
  Touch key{e.a, e.b, e.kind, {}, {}};
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const Touch& k) { return KeyLess(p.touch, k); });
  return it != pairs_.end() && SameKey(it->touch, key) ? &*it : nullptr;
}

}  // namespace tl
