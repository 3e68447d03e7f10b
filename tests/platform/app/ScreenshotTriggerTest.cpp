#include <gtest/gtest.h>

#include "platform/app/ScreenshotTrigger.h"

namespace tl {
namespace {

TEST(ScreenshotTriggerTest, ReadsTheStateOfTheGameSectionOnly) {
  struct Case {
    const char* name;
    std::vector<SnapshotSections::Section> sections;
    std::string state;
  };
  const Case cases[] = {
      {"text",
       {{"hero", R"({"state":"Dead"})"}, {"game", R"({"state":"Menu","level":2})"}},
       "Menu"},
      {"number", {{"game", R"({"state":1})"}}, "1"},
      {"no game section", {{"hero", R"({"state":"Dead"})"}}, ""},
      {"no state member", {{"game", R"({"level":2})"}}, ""},
      {"not JSON", {{"game", R"({"state":)"}}, ""},
      {"not an object", {{"game", R"(["Menu"])"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotTrigger::StateIn(c.sections), c.state) << c.name;
}

TEST(ScreenshotTriggerTest, FirstFrameThenSettledNewStatesThenAfterEachQuietInterval) {
  struct Step {
    double time;
    const char* state;
    const char* reason;
  };
  const Step steps[] = {
      {0.0, "", "first"},
      {1.0, "", ""},
      {2.0, "Menu", ""},            // a state that appears counts as a change...
      {2.8, "Menu", "state-Menu"},  // ...pictured once its panels had time to open
      {3.0, "Menu", ""},
      {4.0, "Game", ""},
      {4.5, "Win", ""},  // a state that did not settle is never pictured
      {5.3, "Win", "state-Win"},
      {15.2, "Win", ""},
      {15.3, "Win", "timer"},  // ten seconds after the last picture
      {16.0, "", ""},          // the section went away (a scene reload)
      {17.0, "Game", ""},
      {17.8, "Game", "state-Game"},
  };
  ScreenshotTrigger trigger(10);
  for (const Step& s : steps)
    EXPECT_EQ(trigger.Check(s.time, s.state), s.reason) << "at " << s.time;
}

TEST(ScreenshotTriggerTest, NoIntervalTakesNoTimedPictures) {
  ScreenshotTrigger trigger(0);
  EXPECT_EQ(trigger.Check(0, "Menu"), "first");
  EXPECT_EQ(trigger.Check(1000, "Menu"), "");
}

}  // namespace
}  // namespace tl
