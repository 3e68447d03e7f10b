// The build list: the scenes by number, and a clear error for a list that names none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/data/BuildList.h"

namespace tl {
namespace {

TEST(BuildListTest, ReadsTheScenesAndNamesWhatIsWrong) {
  // The process id in the name keeps test runs going on side by side from writing over each
  // other's file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("tl-buildlist-" + std::to_string(::getpid()) + ".json"))
                         .string();
  struct Case {
    const char* json;
    std::vector<std::string> scenes;
    const char* field;  // of the first problem; null for none
    const char* message;
  };
  const Case cases[] = {
      {R"({"scenes": ["Scenes/Loader", "Scenes/Game"]})", {"Scenes/Loader", "Scenes/Game"},
       nullptr, nullptr},
      {R"({"scenes": ["Scenes/Loader", 7]})", {"Scenes/Loader"}, "scenes[1]",
       "expected a string, found 7"},
      {R"({"scenes": []})", {}, "scenes", "expected a list of scene paths"},
      {R"({"scene": ["Scenes/Game"]})", {}, "scene", "unknown field of BuildList"},
      {"[]", {}, "", "expected a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before Read opens it. Opening truncates, so no text of the case before remains.
    std::ofstream(path) << c.json;
    BuildList list;
    LoadReport report;
    EXPECT_EQ(BuildList::Read(path, list, report), c.field == nullptr);
    // Checked for failing cases too: with 7 at index 1 Read returns false, yet the list still
    // holds "Scenes/Loader".
    EXPECT_EQ(list.scenes, c.scenes);
    if (!c.field) continue;
    // An ASSERT, because Problems()[0] below needs at least one entry.
    ASSERT_FALSE(report.Ok());
    EXPECT_EQ(report.Problems()[0].file, path);
    EXPECT_EQ(report.Problems()[0].field, c.field);
    EXPECT_EQ(report.Problems()[0].message, c.message);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tl
