/*
 * Checks that a mixer group keeps float parameters by name, starts pitch and volume at 1, and
 * calls its change callback when a stored value really changes.
 */
#include <gtest/gtest.h>

#include "platform/audio/MixerGroup.h"

namespace tl {
namespace {

TEST(MixerGroupTest, ParametersByNameWithVolumeAndPitchDefaults) {
  int changes = 0;
  MixerGroup group("Effects", [&](const MixerGroup&) { ++changes; });
  EXPECT_FLOAT_EQ(group.Pitch(), 1);
  EXPECT_FLOAT_EQ(group.Volume(), 1);
  float value = -1;
  EXPECT_FALSE(group.GetFloat("Reverb", value));
  // A failed lookup leaves the caller's variable untouched.
  EXPECT_FLOAT_EQ(value, -1);
  group.SetFloat("Pitch", 1.05f);
  group.SetFloat("Pitch", 1.05f);
  group.SetFloat("Reverb", 0.3f);
  EXPECT_EQ(changes, 2) << "setting the same value again changes nothing";
  EXPECT_FLOAT_EQ(group.Pitch(), 1.05f);
  ASSERT_TRUE(group.GetFloat("Reverb", value));
  EXPECT_FLOAT_EQ(value, 0.3f);
}

}  // namespace
}  // namespace tl
