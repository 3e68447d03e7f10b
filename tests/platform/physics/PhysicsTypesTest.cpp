// The physics components as data sees them.
#include <gtest/gtest.h>

#include "platform/data/Types.h"
#include "platform/physics/PhysicsTypes.h"

namespace tl {
namespace {

TEST(PhysicsTypesTest, CollidersDescribeTheirShapeAndSharedFields) {
  RegisterPhysicsTypes();
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  Case cases[] = {
      {"BoxCollider", {"center", "isTrigger", "size"}},
      {"SphereCollider", {"center", "isTrigger", "radius"}},
      {"CapsuleCollider", {"center", "isTrigger", "radius", "height", "direction"}},
      {"CharacterController",
       {"center", "isTrigger", "radius", "height", "stepOffset", "slopeLimit", "skinWidth"}},
      {"Rigidbody", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const TypeInfo* info = Types::Find(c.type);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->fields.size(), c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(info->fields[i].name, c.fields[i]);
  }
}

}  // namespace
}  // namespace tl
