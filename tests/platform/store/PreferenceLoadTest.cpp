/*
 * Checks what PreferenceStore does on opening when its main file, its backup or both are damaged,
 * missing or of the wrong kind. The tests write raw files, open a store on them and compare the
 * values, the log and the files set aside. Many then close the store and open another on the same
 * path, which shows that the recovered state reached the disk. Inner scopes matter here: a store
 * writes pending changes when it is destroyed, so the reload has to come after the closing brace.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/LogCapture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/TestFolder.h"

namespace tl {
namespace {

using test::TestFolder;

// Its values differ from those in the main files below, so a result shows which file it came from:
// coins 40 is the backup, 99 the main file.
constexpr const char* kGoodBackup = R"({"coins": 40, "level": 2, "name": "backup"})";

class PreferenceLoadTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "prefs.json"; }
  // Lists the copies kept of a rejected file. The suffix directly follows the name, so a search
  // for "prefs.json" does not also match "prefs.json.bak.corrupt-" names.
  std::vector<std::string> SetAside(const std::string& name = "prefs.json") const {
    return dir_.NamesStartingWith(name + ".corrupt-");
  }

  TestFolder dir_;
  LogCapture log_;
};

// The text is a C string, so a case cannot contain a zero byte, and the storage behind it must
// outlive the tests. The two large texts are therefore namespace-scope strings.
struct CorruptCase {
  const char* name;
  const char* text;
  const char* problem;  // a fragment of the error line
};

// Past the nesting and width limits of outside JSON.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');
// Builds {"k0": 1,"k1": 1, ...} with 5000 entries, the comma being left out before the first. The
// text is valid JSON, so its width is the reason for rejection.
const std::string kWide = [] {
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
  return text + "}";
}();

// Adds the parameter through WithParamInterface, so the same base fixture also serves the plain
// TEST_F tests.
class CorruptMainFile : public PreferenceLoadTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptMainFile, IsSetAsideUntouchedAndTheBackupIsUsed) {
  const CorruptCase& c = GetParam();
  dir_.Write("prefs.json", c.text);
  dir_.Write("prefs.json.bak", kGoodBackup);
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetString("name"), "backup");
    // Two flushes replace the main file and then the backup, so the damaged original has to
    // survive under its own name through both.
    store.SetInt("coins", 41);
    ASSERT_TRUE(store.Flush());
    store.SetInt("coins", 42);
    ASSERT_TRUE(store.Flush());
  }
  ASSERT_EQ(SetAside().size(), 1u);
  EXPECT_EQ(dir_.Read(SetAside()[0]), c.text);
  EXPECT_TRUE(log_.Contains(File().string()));
  EXPECT_TRUE(log_.Contains(c.problem)) << "expected a line with: " << c.problem;
  EXPECT_GE(log_.Count(LogLevel::Error), 1);
  EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 42);
  // Level was not set here, so it proves that the values taken from the backup were written into
  // the new main file.
  EXPECT_EQ(PreferenceStore(File()).GetInt("level"), 2);
}

// Covers empty input, broken syntax, valid JSON whose top level is not an object, and input beyond
// a limit. 1e400 is well-formed but exceeds the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptMainFile,
    ::testing::Values(CorruptCase{"Empty", "", "empty"}, CorruptCase{"OnlySpace", " \n", "empty"},
                      CorruptCase{"Truncated", "{\"coins\": 12, \"lev", "not valid JSON"},
                      CorruptCase{"NotJson", "coins=12\n", "not valid JSON"},
                      CorruptCase{"TrailingGarbage", "{\"coins\": 1}}", "not valid JSON"},
                      CorruptCase{"Binary", "\x01\x7f\xfe\xff", "not valid JSON"},
                      CorruptCase{"TopLevelArray", "[1, 2]", "an array, not an object"},
                      CorruptCase{"TopLevelNumber", "12", "an integer, not an object"},
                      CorruptCase{"TopLevelString", "\"coins\"", "a string, not an object"},
                      CorruptCase{"NumberBeyondDouble", "{\"coins\": 1e400}", "number overflow"},
                      CorruptCase{"NestedTooDeep", kDeep.c_str(), "nested deeper"},
                      CorruptCase{"TooManyKeys", kWide.c_str(), "more than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceLoadTest, BothFilesCorruptGiveDefaultsAndBothAreKept) {
  dir_.Write("prefs.json", "{");
  // Valid JSON, but an array at the top level, so it is rejected as a whole like the truncated
  // main file.
  dir_.Write("prefs.json.bak", "[]");
  {
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("coins"));
    store.SetInt("coins", 1);
    store.Flush();
    // The second flush writes a new backup, which would overwrite the damaged one had it not been
    // set aside.
    store.SetInt("coins", 2);
    store.Flush();
  }
  ASSERT_EQ(SetAside().size(), 1u);
  ASSERT_EQ(SetAside("prefs.json.bak").size(), 1u);
  EXPECT_EQ(dir_.Read(SetAside()[0]), "{");
  EXPECT_EQ(dir_.Read(SetAside("prefs.json.bak")[0]), "[]");
  EXPECT_TRUE(log_.Contains((dir_ / "prefs.json.bak").string()));
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

TEST_F(PreferenceLoadTest, ABackupBeyondRangeIsSetAsideLikeACorruptMainFile) {
  dir_.Write("prefs.json", "{");
  // -1e400 does not fit a double, so the whole file is rejected and the intact coins value 7 is
  // not used either. An integer that merely exceeds int costs just its own entry, as the BadEntry
  // cases show.
  dir_.Write("prefs.json.bak", R"({"coins": 7, "level": -1e400})");
  {
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("coins"));
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
  }
  ASSERT_EQ(SetAside("prefs.json.bak").size(), 1u);
  EXPECT_TRUE(log_.Contains("number overflow"));
  EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 1);
}

// A pipe would block the first read until someone writes to it: the game would never start.
TEST_F(PreferenceLoadTest, AFileThatIsNotRegularIsSetAsideAndTheBackupIsUsed) {
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  dir_.Write("prefs.json.bak", kGoodBackup);
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 40);
    // The pipe has been moved away by now, so the flush creates a regular file under the original
    // name.
    ASSERT_TRUE(store.Flush());
  }
  ASSERT_EQ(SetAside().size(), 1u);
  EXPECT_TRUE(log_.Contains("not a regular file"));
  EXPECT_TRUE(std::filesystem::is_regular_file(File()));
  EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 40);
}

TEST_F(PreferenceLoadTest, AMissingMainFileFallsBackToTheBackupAndIsRewritten) {
  dir_.Write("prefs.json.bak", kGoodBackup);
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 40);
    // The values exist in the backup but not in a main file, so the store starts dirty and its
    // destructor writes them without an explicit Flush.
    EXPECT_TRUE(store.Dirty());
  }
  EXPECT_TRUE(log_.Contains("backup"));
  EXPECT_EQ(PreferenceStore(File()).GetString("name"), "backup");
}

TEST_F(PreferenceLoadTest, NoFilesAtAllIsAQuietFreshStart) {
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0);
}

// The value is raw JSON spliced into an object, and the problem is a fragment expected in the log.
struct BadEntryCase {
  const char* name;
  const char* value;
  const char* problem;
};

class BadEntry : public PreferenceLoadTest, public ::testing::WithParamInterface<BadEntryCase> {};

// One damaged value should not cost the player the rest of the file.
TEST_P(BadEntry, IsSkippedTheRestIsKeptAndTheOriginalSetAside) {
  const BadEntryCase& c = GetParam();
  // Places the bad entry between two good ones, so both the entry before it and the one after it
  // must survive.
  std::string text = std::string(R"({"coins": 99, "bad": )") + c.value + R"(, "tag": "main"})";
  dir_.Write("prefs.json", text);
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 99);
    EXPECT_EQ(store.GetString("tag"), "main");
    EXPECT_FALSE(store.HasKey("bad"));
  }
  EXPECT_TRUE(log_.Contains("\"bad\""));
  EXPECT_TRUE(log_.Contains(c.problem));
  ASSERT_EQ(SetAside().size(), 1u);
  EXPECT_EQ(dir_.Read(SetAside()[0]), text);
  PreferenceStore reloaded(File());
  // There is no backup to fall back on, so 99 must come from the main file.
  EXPECT_EQ(reloaded.GetInt("coins"), 99);
  EXPECT_FALSE(reloaded.HasKey("bad"));
}

// The range cases lie outside a 32-bit int: 4294967296 is 2^32, which plain truncation would turn
// into 0, and -2147483649 is one below the minimum.
INSTANTIATE_TEST_SUITE_P(Values, BadEntry,
                         ::testing::Values(BadEntryCase{"Array", "[1]", "an array"},
                                           BadEntryCase{"Object", R"({"a": 1})", "an object"},
                                           BadEntryCase{"Float", "1.5", "a fractional number"},
                                           BadEntryCase{"Bool", "true", "a boolean"},
                                           BadEntryCase{"Null", "null", "null"},
                                           BadEntryCase{"TooLarge", "4294967296", "out of range"},
                                           BadEntryCase{"TooSmall", "-2147483649", "out of range"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceLoadTest, ABadEntryTakesItsValueFromTheBackup) {
  dir_.Write("prefs.json", R"({"coins": 99, "level": [3]})");
  dir_.Write("prefs.json.bak", kGoodBackup);
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("coins"), 99);
  EXPECT_EQ(store.GetInt("level"), 2);
  // The backup repairs entries that are present but bad. A key absent from a readable main file
  // may have been deleted, so it is not brought back.
  EXPECT_FALSE(store.HasKey("name"));
  EXPECT_TRUE(log_.Contains("restored from the backup"));
}

TEST_F(PreferenceLoadTest, ABackupWithBadEntriesIsKeptToo) {
  dir_.Write("prefs.json.bak", R"({"coins": 5, "level": 1.5})");
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("coins"), 5);
    store.SetInt("coins", 6);
    store.Flush();
    // Left unflushed on purpose: the destructor makes the second write, which replaces the backup,
    // and the damaged original must still be found afterwards.
    store.SetInt("coins", 7);
  }
  ASSERT_EQ(SetAside("prefs.json.bak").size(), 1u);
  EXPECT_EQ(dir_.Read(SetAside("prefs.json.bak")[0]), R"({"coins": 5, "level": 1.5})");
}

TEST_F(PreferenceLoadTest, ALeftoverTempFileFromACrashIsIgnored) {
  dir_.Write("prefs.json", R"({"coins": 3})");
  // Half-written text under the temporary name must neither be loaded nor stop the next flush from
  // using that name.
  dir_.Write("prefs.json.tmp", R"({"coi)");
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("coins"), 3);
  store.SetInt("coins", 4);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 4);
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tl
