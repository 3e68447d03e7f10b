// The physics components as data sees them.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/data/Cloner.h"
#include "platform/data/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

TEST(PhysicsTypesTest, CollidersDescribeTheirShapeAndSharedFields) {
  // Each test registers the types itself, so either one can run alone.
  RegisterPhysicsTypes();
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  // The order matters, as the names are compared by index: the three shared fields come first,
  // then those of the type itself.
  Case cases[] = {
      {"BoxCollider", {"center", "isTrigger", "meetsLayers", "size"}},
      {"SphereCollider", {"center", "isTrigger", "meetsLayers", "radius"}},
      {"CapsuleCollider", {"center", "isTrigger", "meetsLayers", "radius", "height", "direction"}},
      {"CharacterController",
       {"center", "isTrigger", "meetsLayers", "radius", "height", "stepOffset", "slopeLimit",
        "skinWidth"}},
      {"Rigidbody", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const TypeInfo* info = Types::Find(c.type);
    ASSERT_NE(info, nullptr);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(info->fields.size(), c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(info->fields[i].name, c.fields[i]);
  }
}

TEST(PhysicsTypesTest, AClonedTemplateCollidesWithItsOwnValues) {
  RegisterPhysicsTypes();
  test::EngineTestContext ctx;
  // Built directly and never handed to the engine, so only the adopted copy should be there for
  // the ray to hit.
  auto original = std::make_unique<SceneObject>("Crate");
  auto* box = original->AddComponent<BoxCollider>();
  box->SetSize({4, 1, 1});
  box->SetCenter({0, 0, 2});
  box->SetTrigger(true);
  SceneObject* copy = ctx.engine().Adopt(Cloner::Clone(*original), nullptr);
  auto hit = Physics::Raycast({-10, 0, 2}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), copy);
  // The copied width of 4 puts the near face at x = -2, 8 from the start. The ray runs at z = 2,
  // so it also needs the copied centre.
  EXPECT_NEAR(hit->distance, 8, 1e-4f);
  // With triggers ignored nothing is hit, which shows that the flag was copied too.
  EXPECT_FALSE(
      Physics::Raycast({-10, 0, 2}, {1, 0, 0}, 100, Physics::kDefaultLayers, TriggerHits::Ignore));
}

}  // namespace
}  // namespace tl
