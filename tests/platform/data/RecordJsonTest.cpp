/*
 * Checks that a record turns into exactly the stored JSON text and back again. A save-like record
 * is registered before each test, then written, read, or fed faulty text. The stored text serves
 * both directions, so a change in field order or number format shows up as a failed comparison.
 */
#include <gtest/gtest.h>

#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// The shape of the level save record.
struct SaveRecord {
  Vec3 HeroPosition;
  int CurrentWave = 0;
  int PlaceRails = 0;
  float TrainHealth = 0;
  float TrainMaxDistance = 0;
  int HeroXP = 0;
  std::vector<std::string> PerkNames;
  std::vector<int> PerkLevels;
  int HeroHP = 0;
  int MoneyCollected = 0;
  // The order of these calls is the order of the keys in the text. Moving one breaks the
  // comparison with kStored.
  static void Describe(Fields<SaveRecord>& f) {
    f.Field("HeroPosition", &SaveRecord::HeroPosition)
        .Field("CurrentWave", &SaveRecord::CurrentWave)
        .Field("PlaceRails", &SaveRecord::PlaceRails)
        .Field("TrainHealth", &SaveRecord::TrainHealth)
        .Field("TrainMaxDistance", &SaveRecord::TrainMaxDistance)
        .Field("HeroXP", &SaveRecord::HeroXP)
        .Field("PerkNames", &SaveRecord::PerkNames)
        .Field("PerkLevels", &SaveRecord::PerkLevels)
        .Field("HeroHP", &SaveRecord::HeroHP)
        .Field("MoneyCollected", &SaveRecord::MoneyCollected);
  }
};

// Adjacent literals join into one string without spaces or line breaks. Floats carry a decimal
// point even when zero, integers do not.
constexpr const char* kStored =
    R"({"HeroPosition":{"x":3.5,"y":0.0,"z":-12.25},"CurrentWave":2,"PlaceRails":0,)"
    R"("TrainHealth":0.0,"TrainMaxDistance":0.0,"HeroXP":7,"PerkNames":["SplashBullets",)"
    R"("SpeedPerk"],"PerkLevels":[2,1],"HeroHP":84,"MoneyCollected":23})";

class RecordJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { Types::Record<SaveRecord>("SaveRecord"); }
};

TEST_F(RecordJsonTest, WritesFieldsInDeclarationOrderExactlyAsStored) {
  SaveRecord r;
  // PlaceRails, TrainHealth and TrainMaxDistance are left at zero and must still be written, as 0,
  // 0.0 and 0.0.
  r.HeroPosition = {3.5f, 0, -12.25f};
  r.CurrentWave = 2;
  r.HeroXP = 7;
  r.PerkNames = {"SplashBullets", "SpeedPerk"};
  r.PerkLevels = {2, 1};
  r.HeroHP = 84;
  r.MoneyCollected = 23;
  EXPECT_EQ(RecordJson::Write(r), kStored);
}

TEST_F(RecordJsonTest, ReadsAStoredRecordBackAndShortFloatsStayShort) {
  SaveRecord r;
  LoadReport report;
  ASSERT_TRUE(RecordJson::Read(kStored, r, report));
  EXPECT_FLOAT_EQ(r.HeroPosition.z, -12.25f);
  EXPECT_EQ(r.PerkLevels, (std::vector<int>{2, 1}));
  // Widened to a double, 0.1f is about 0.10000000149. The text must have the shortest form that
  // gives the same float.
  r.TrainHealth = 0.1f;
  EXPECT_NE(RecordJson::Write(r).find("\"TrainHealth\":0.1,"), std::string::npos);
}

TEST_F(RecordJsonTest, EmptyListsAreWrittenAsEmptyArrays) {
  EXPECT_NE(RecordJson::Write(SaveRecord{}).find(R"("PerkNames":[],"PerkLevels":[])"),
            std::string::npos);
}

TEST_F(RecordJsonTest, BadTextIsReportedNotTrusted) {
  // In order: no text, text cut short, a list at the top, a string for an integer, and a list for
  // a vector.
  const char* cases[] = {"", "{", "[1,2]", R"({"HeroXP":"seven"})", R"({"HeroPosition":[1,2]})"};
  for (const char* text : cases) {
    SaveRecord r;
    LoadReport report;
    EXPECT_FALSE(RecordJson::Read(text, r, report, "levelSaveData")) << text;
    EXPECT_TRUE(report.Mentions("levelSaveData")) << text;
  }
}

}  // namespace
}  // namespace tl
