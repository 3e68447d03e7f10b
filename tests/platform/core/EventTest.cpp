/*
 * Checks how an Event treats subscribers that come and go, including in the middle of a dispatch.
 * Subscribe returns a Connection that controls how long the subscription lasts, so the tests keep
 * or drop connections on purpose and then compare what the handlers recorded. Either side may be
 * destroyed first, and the last test ties a subscription to the life of a component instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

TEST(EventTest, SubscribersRunInOrderAndConnectionsUnsubscribeOnDestruction) {
  Event<int> e;
  std::vector<int> got;
  Connection a = e.Subscribe([&](int v) { got.push_back(v); });
  {
    Connection b = e.Subscribe([&](int v) { got.push_back(v * 10); });
    e(1);
  }
  e(2);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
}

TEST(EventTest, SubscribingAndUnsubscribingDuringDispatchIsSafe) {
  Event<> e;
  std::vector<std::string> got;
  Connection late, self, other, doomed;
  other = e.Subscribe([&] { got.push_back("other"); });
  self = e.Subscribe([&] {
    got.push_back("self");
    self.Disconnect();    // removes the running handler
    other.Disconnect();   // one that already ran
    doomed.Disconnect();  // and one still to come, which must not run any more
    // A handler added while a dispatch runs is held back until the next one: the first call gives
    // other, self, after, and the second gives after, late.
    late = e.Subscribe([&] { got.push_back("late"); });
  });
  doomed = e.Subscribe([&] { got.push_back("doomed"); });
  Connection after = e.Subscribe([&] { got.push_back("after"); });
  e();
  EXPECT_EQ(got, (std::vector<std::string>{"other", "self", "after"}));
  got.clear();
  e();
  EXPECT_EQ(got, (std::vector<std::string>{"after", "late"}));
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless) {
  Connection c;
  {
    Event<> e;
    c = e.Subscribe([] {});
  }
  EXPECT_FALSE(c.Connected());
  c.Disconnect();
}

TEST(EventTest, EventDestroyedByItsOwnHandlerFinishesTheDispatch) {
  auto e = std::make_unique<Event<>>();
  int calls = 0;
  Connection a = e->Subscribe([&] {
    ++calls;
    // Frees the Event while its own Invoke is still on the stack. The dispatch must not depend on
    // the Event object after this, yet b still gets its call, hence the count of 2.
    e.reset();
  });
  Connection b = e->Subscribe([&] { ++calls; });
  e->Invoke();
  EXPECT_EQ(calls, 2);
}

class Listener : public Behaviour {
 public:
  explicit Listener(int* calls) : calls_(calls) {}
  int* calls_;
};

TEST(EventTest, OwnedSubscriptionIsDroppedWhenItsComponentIsDestroyed) {
  test::EngineTestContext ctx;
  static Event<> staticEvent;  // outlives scenes, like the game's static events
  int calls = 0;
  SceneObject* o = SceneObject::Create("L");
  auto* l = o->AddComponent<Listener>(&calls);
  // The connection is held somewhere that outlives the listener, which never unsubscribes.
  Connection outlivesListener = staticEvent.Subscribe(l, [l] { ++*l->calls_; });
  staticEvent();
  EXPECT_EQ(calls, 1);
  Destroy(o);
  // Destroy takes effect as a frame ends, so this step has to come before the second call.
  ctx.Step();
  staticEvent();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(staticEvent.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace tl
