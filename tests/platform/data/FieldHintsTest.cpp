// Hints and checks of a field list: what a designer file gets wrong is named by file, object
// and field, the field keeps what it held, and the rest of the file still reads.
#include <gtest/gtest.h>

#include <optional>

#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

enum class Shade { Light, Dark };

// A nested record. Its check stores the stop's own path in "at", which the route's check later
// needs to name a faulty stop.
struct Stop {
  std::string to;
  float wait = 1;
  std::string at;  // set by the check
  static void Describe(Fields<Stop>& f) {
    f.Field("to", &Stop::to).Required();
    f.Field("wait", &Stop::wait).Above(0, 60);
    // An empty name gives the path of the stop itself, such as "stops[0]". It is kept now because
    // the index in the vector may differ from the one in the file once the route has dropped a bad
    // entry.
    f.Check([](Stop& s, RecordCheck& c) { s.at = c.PathOf(""); });
  }
};

// A route of named stops: every stop must lead to a stop of the route.
struct Route {
  std::vector<std::string> names;
  float speed = 2;
  uint32_t seed = 1;
  Shade shade = Shade::Light;
  std::vector<Stop> stops;
  // A vector of pairs rather than a map, so file order survives and a key may repeat. Keyed() lets
  // it be written as an object.
  std::vector<std::pair<std::string, int>> counts;  // keyed
  std::vector<std::pair<std::string, std::string>> links;
  static void Describe(Fields<Route>& f) {
    f.Field("names", &Route::names);
    f.Field("speed", &Route::speed).Range(0.5, 10);
    f.Field("seed", &Route::seed);
    f.Field("shade", &Route::shade);
    // An entry of the wrong kind is left out instead of staying as a default Stop, so the entries
    // after it move down one index.
    f.Field("stops", &Route::stops).DropsBad();
    f.Field("counts", &Route::counts).Keyed();
    f.Field("links", &Route::links);
    f.Ignores("comment").Check([](Route& r, RecordCheck& c) {
      // The empty field name puts the problem on the route as a whole: the expected field is "",
      // not "links".
      if (!r.links.empty() && r.names.empty()) c.Error("", "links need named stops");
      for (const Stop& s : r.stops)
        if (std::find(r.names.begin(), r.names.end(), s.to) == r.names.end())
          c.ErrorAt(s.at + ".to", "no stop '" + s.to + "'");
    });
  }
};

// A signal whose setting is a number for a dial and a switch position for a lever.
enum class Handle { Dial, Lever };
// Two members share the JSON key "setting", and the value of handle decides which of them is read
// and written. The other keeps what it held.
struct Signal {
  Handle handle = Handle::Dial;
  float setting = 0;
  bool thrown = false;
  // An empty optional is written as null, and reading null empties it again.
  std::optional<Shade> lamp;
  double seconds = 0;
  static void Describe(Fields<Signal>& f) {
    f.Field("handle", &Signal::handle);
    // Required counts only while handle is Dial. Dial is also the default, so a file with neither
    // key is reported for a missing setting.
    f.Field("setting", &Signal::setting).When(&Signal::handle, {Handle::Dial}).Required();
    f.Field("setting", &Signal::thrown).When(&Signal::handle, {Handle::Lever});
    f.Field("lamp", &Signal::lamp);
    f.Field("seconds", &Signal::seconds).Decimals(2);
  }
};

class FieldHintsTest : public ::testing::Test {
 protected:
  // Runs before each test. The names given here are the ones JSON text uses and messages quote, as
  // in "'grey' is not a Shade".
  void SetUp() override {
    Types::Enum<Shade>("Shade", {{"light", Shade::Light}, {"dark", Shade::Dark}}, false);
    Types::Enum<Handle>("Handle", {{"dial", Handle::Dial}, {"lever", Handle::Lever}}, false);
    Types::Record<Signal>("Signal");
    Types::Record<Stop>("Stop");
    Types::Record<Route>("Route");
  }
};

TEST_F(FieldHintsTest, GoodDataReadsWhole) {
  Route r;
  LoadReport report;
  ASSERT_TRUE(RecordJson::Read(R"({"comment": "for people", "names": ["A", "B"], "speed": 10,
      "shade": "dark", "stops": [{"to": "B", "wait": 0.5}], "counts": {"A": 2, "B": 1},
      "links": [["A", "B"], ["A", "C"]]})",
                               r, report, "route.json"));
  // Both ends of Range belong to it: 10 is accepted here, while 11 is refused in the next test.
  EXPECT_EQ(r.speed, 10);
  EXPECT_EQ(r.shade, Shade::Dark);
  ASSERT_EQ(r.stops.size(), 1u);
  EXPECT_EQ(r.stops[0].at, "stops[0]");
  EXPECT_EQ(r.counts, (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 1}}));
  // Both links start at "A". Pairs may share their first value, and neither replaces the other.
  EXPECT_EQ(r.links.size(), 2u);
}

TEST_F(FieldHintsTest, EachFaultNamesFileObjectAndField) {
  struct Case {
    const char* json;
    const char* field;
    const char* message;  // its start
  };
  // Limits are tried just past their edge: 0 for a wait that must be above 0, and 4294967296, one
  // more than a uint32_t can hold.
  const Case cases[] = {
      {R"({"speed": 0.25})", "speed", "must be from 0.5 to 10 (found 0.25)"},
      {R"({"speed": 11})", "speed", "must be from 0.5 to 10 (found 11)"},
      {R"({"stops": [{"to": "A", "wait": 0}], "names": ["A"]})", "stops[0].wait",
       "must be above 0 and at most 60 (found 0)"},
      {R"({"stops": [{"wait": 2}]})", "stops[0].to", "missing"},
      {R"({"shade": 1})", "shade", "expected an enumeration name, found 1"},
      {R"({"shade": "grey"})", "shade", "'grey' is not a Shade (one of: light, dark)"},
      {R"({"seed": -1})", "seed", "expected a whole number from 0 to 4294967295"},
      {R"({"seed": 4294967296})", "seed", "expected a whole number"},
      {R"({"counts": 3})", "counts", "expected a list of pairs"},
      {R"({"counts": {"A": "many"}})", "counts.A", "expected an integer"},
      {R"({"names": ["A"], "links": [["A"]]})", "links[0]", "expected a pair [a, b]"},
      {R"({"links": {"A": "B"}})", "links", "expected a list of pairs"},
      {R"({"links": [["A", "B"]]})", "", "links need named stops"},
      // The check names the stop where it stood, though a bad entry before it was left out.
      {R"({"names": ["A"], "stops": [7, {"to": "Z"}]})", "stops[0]", "expected an object"},
      {R"({"stops": [{"to": "A", "colour": 1}], "names": ["A"]})", "stops[0].colour",
       "unknown field of Stop"},
      {R"({"type": "Path"})", "type", "'Path' here, but this is read as Route"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Route r;
    LoadReport report;
    EXPECT_FALSE(RecordJson::Read(c.json, r, report, "route.json"));
    ASSERT_FALSE(report.Ok());
    // Only the first problem is compared, since a case may cause several: in the one with 7 and
    // "Z", the check adds its own complaint after "stops[0]".
    const LoadProblem& p = report.Problems()[0];
    EXPECT_EQ(p.file, "route.json");
    EXPECT_EQ(p.component, "Route");
    EXPECT_EQ(p.field, c.field);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and lets a message go on after it.
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << p.message;
  }
}

TEST_F(FieldHintsTest, ABadValueKeepsWhatTheFieldHeldAndTheCheckSeesTheRest) {
  Route r;
  LoadReport report;
  // The result is not looked at, as the text is faulty on purpose. The three problems expected are
  // the speed, the entry 7 and the stop "Z".
  RecordJson::Read(R"({"names": ["A"], "speed": 50, "shade": "dark",
                       "stops": [7, {"to": "Z"}, {"to": "A"}]})",
                   r, report, "route.json");
  EXPECT_EQ(r.speed, 2) << "out of range: the default stays";
  EXPECT_EQ(r.shade, Shade::Dark);
  ASSERT_EQ(r.stops.size(), 2u) << "the entry of the wrong kind is left out";
  ASSERT_EQ(report.Problems().size(), 3u);
  // With the 7 dropped, "Z" is stops[0] in the vector, but the path saved in Stop::at still gives
  // its place in the file.
  EXPECT_EQ(report.Problems()[2].field, "stops[1].to") << "named where it stood in the file";
  EXPECT_EQ(report.Problems()[2].message, "no stop 'Z'");
}

TEST_F(FieldHintsTest, PairsWriteInAFormTheyReadBackFrom) {
  Route r;
  r.names = {"A"};
  r.counts = {{"B", 1}, {"A", 3}};
  r.links = {{"A", "B"}, {"A", "C"}};
  std::string written = RecordJson::Write(r);
  // Keys come out in the order of the vector, B before A. Sorting them would break the comparison
  // of counts after reading back.
  EXPECT_NE(written.find(R"("counts":{"B":1,"A":3})"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("links":[["A","B"],["A","C"]])"), std::string::npos) << written;
  Route again;
  LoadReport report;
  ASSERT_TRUE(RecordJson::Read(written, again, report, "route.json"));
  EXPECT_EQ(again.counts, r.counts);
  EXPECT_EQ(again.links, r.links);
  // Keys that repeat cannot be an object: the keyed list falls back to pairs, losing nothing.
  r.counts = {{"A", 1}, {"A", 2}};
  written = RecordJson::Write(r);
  EXPECT_NE(written.find(R"("counts":[["A",1],["A",2]])"), std::string::npos) << written;
  // "again" still holds the counts of the first read, so equality here also shows that reading
  // replaces a list rather than adding to it.
  ASSERT_TRUE(RecordJson::Read(written, again, report, "route.json"));
  EXPECT_EQ(again.counts, r.counts);
}

TEST_F(FieldHintsTest, AFieldsKindFollowsItsSelectorWhereverTheSelectorStands) {
  Signal s;
  LoadReport report;
  // The setting stands before the handle in this text, so its kind cannot be settled by taking the
  // keys as they come.
  ASSERT_TRUE(RecordJson::Read(R"({"setting": true, "handle": "lever", "lamp": "dark"})", s,
                               report, "signal.json"));
  EXPECT_TRUE(s.thrown);
  EXPECT_EQ(s.lamp, Shade::Dark);
  // Reads into the same signal without naming a handle. The lever from the first read stays
  // selected, so the boolean goes to thrown, and null empties the lamp.
  ASSERT_TRUE(RecordJson::Read(R"({"lamp": null, "setting": false})", s, report, "signal.json"));
  EXPECT_FALSE(s.thrown);
  EXPECT_FALSE(s.lamp.has_value());
  Signal dial;
  // A fresh signal has the default handle, Dial, so the same key now takes a number.
  ASSERT_TRUE(RecordJson::Read(R"({"setting": 0.5})", dial, report, "signal.json"));
  EXPECT_EQ(dial.setting, 0.5f);
  struct Case {
    const char* json;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {R"({"setting": 2, "handle": "lever"})", "setting", "expected a boolean, found 2"},
      {R"({"handle": "dial", "setting": false})", "setting",
       "expected a number within the range of a float, found false"},
      {R"({"handle": "dial"})", "setting", "missing"},
      {R"({"setting": 1, "lamp": "blue"})", "lamp", "'blue' is not a Shade (one of: light, dark)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Signal fresh;
    LoadReport problems;
    EXPECT_FALSE(RecordJson::Read(c.json, fresh, problems, "signal.json"));
    // Exactly one problem: the "setting" that is not selected adds no complaint of its own,
    // neither as missing nor as a wrong type.
    ASSERT_EQ(problems.Problems().size(), 1u);
    EXPECT_EQ(problems.Problems()[0].field, c.field);
    EXPECT_EQ(problems.Problems()[0].message, c.message);
  }
}

TEST_F(FieldHintsTest, WritesOnlyTheSelectedFieldNullForNothingAndRoundedDecimals) {
  Signal s;
  s.handle = Handle::Lever;
  s.thrown = true;
  s.seconds = 61.749;
  // The float setting is not written while the lever is selected. Decimals(2) turns 61.749 into
  // 61.75 in the text, leaving the member as it is.
  EXPECT_EQ(RecordJson::Write(s),
            R"({"handle":"lever","setting":true,"lamp":null,"seconds":61.75})");
  s.handle = Handle::Dial;
  s.setting = 2;
  s.lamp = Shade::Light;
  s.seconds = 0.125;  // to two decimals as printed: 0.12, not 0.13
  // A float with a whole value is still written with a decimal point, 2.0.
  EXPECT_EQ(RecordJson::Write(s), R"({"handle":"dial","setting":2.0,"lamp":"light","seconds":0.12})");
  Signal again;
  LoadReport report;
  ASSERT_TRUE(RecordJson::Read(RecordJson::Write(s), again, report, "signal.json"));
  EXPECT_EQ(again.lamp, Shade::Light);
  EXPECT_EQ(again.setting, 2.0f);
}

}  // namespace
}  // namespace tl
