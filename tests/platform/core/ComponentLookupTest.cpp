#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// An interface mixed in after other bases sits at a different place in each class: lookups
// remember where per class, and must not carry one class's place over to another.
struct Scored {
  virtual ~Scored() = default;
  virtual int Score() const = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {};
};
class Plain : public Component {};
class ScoredFirst : public Component, public Scored {
 public:
  int Score() const override { return 1; }
};
class ScoredLate : public Component, public Padding, public Scored {
 public:
  int Score() const override { return 2; }
};
class ScoredDerived : public ScoredLate {
 public:
  int Score() const override { return 3; }
};

TEST(ComponentLookupTest, FindsComponentsByClassBaseAndInterfaceOnEveryClass) {
  test::EngineTestContext ctx;
  SceneObject* first = SceneObject::Create("First");
  SceneObject* late = SceneObject::Create("Late");
  SceneObject* derived = SceneObject::Create("Derived");
  for (SceneObject* o : {first, late, derived}) o->AddComponent<Plain>();
  auto* a = first->AddComponent<ScoredFirst>();
  auto* b = late->AddComponent<ScoredLate>();
  auto* c = derived->AddComponent<ScoredDerived>();

  // Twice over: the second round reads what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(first->GetComponent<Scored>(), static_cast<Scored*>(a));
    EXPECT_EQ(late->GetComponent<Scored>(), static_cast<Scored*>(b));
    EXPECT_EQ(derived->GetComponent<Scored>(), static_cast<Scored*>(c));
    EXPECT_EQ(first->GetComponent<Scored>()->Score(), 1);
    EXPECT_EQ(late->GetComponent<Scored>()->Score(), 2);
    EXPECT_EQ(derived->GetComponent<Scored>()->Score(), 3);
    EXPECT_EQ(derived->GetComponent<ScoredLate>(), c);
    EXPECT_EQ(late->GetComponent<ScoredDerived>(), nullptr);
    EXPECT_EQ(first->GetComponent<Padding>(), nullptr);
    EXPECT_EQ(late->GetComponent<Padding>(), static_cast<Padding*>(b));
    EXPECT_EQ(first->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(ctx.engine().FindObjectsOfType<Scored>().size(), 3u);
  }
}

}  // namespace
}  // namespace tl
