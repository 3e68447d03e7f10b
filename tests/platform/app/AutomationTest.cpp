/*
 * Sends one-line JSON commands to an AutomationServer on a live engine and checks both the answer
 * text and what changed in the game. The fixture puts a Counter component on Root/Child, and
 * commands reach its members through the names that Describe registers. Most answers are compared
 * as raw text, so the order of members and the way numbers are printed count too. Frames run only
 * when a test steps them, by a command or through the context. The tables of bad input end by
 * checking that the refused lines left no trace.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/app/AutomationServer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/data/JsonFields.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

class Counter : public Behaviour {
 public:
  int hits = 0;
  float speed = 2;
  Vec3 aim{1, 2, 3};
  std::vector<int> marks{4, 5};
  TemplateRef spawn;
  bool sawPress = false;
  void Hit() { ++hits; }
  void AddHits(int n) { hits += n; }
  // The product is cut to a whole number before it is doubled, so 3, 1.5 and true give 4.5, then
  // 4, then 8 and not 9.
  void AddScaled(int n, float scale, bool twice) {
    hits += static_cast<int>(static_cast<float>(n) * scale) * (twice ? 2 : 1);
  }
  // Latches the press, so a test that steps several frames still sees it after the pointer has
  // been let go.
  void EveryFrame() override { sawPress |= Input::PointerPressed(); }
  // Counts pauses only; a resume adds nothing.
  void WhenAppPaused(bool paused) override { pausedCalls += paused ? 1 : 0; }
  int pausedCalls = 0;
  // These strings are what a command must give as "field" or "method", and the order of the fields
  // is their order in the answer to "get". sawPress and pausedCalls are left out, so that answer
  // doesn't show them.
  static void Describe(Fields<Counter>& f) {
    f.Field("hits", &Counter::hits)
        .Field("speed", &Counter::speed)
        .Field("aim", &Counter::aim)
        .Field("marks", &Counter::marks)
        .Field("spawn", &Counter::spawn)
        .Method("Hit", &Counter::Hit)
        .Method("AddHits", &Counter::AddHits)
        .Method("AddScaled", &Counter::AddScaled);
  }
};

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Types::Component<Counter>("Counter");
    // Preferences are reached through static calls and not through the context, so a "level"
    // written by one test could otherwise be found by the test that expects it to be absent.
    Prefs::DeleteAll();
    // The engine takes ownership of the system; the raw pointer is kept to reach its script, which
    // the server plays taps and moves through.
    input = ctx.engine().AddSystem(std::make_unique<InputSystem>(), system_order::kInput);
    root = SceneObject::Create("Root");
    counter = SceneObject::Create("Child", root)->AddComponent<Counter>();
    server = std::make_unique<AutomationServer>(ctx.engine(), &input->Script());
  }
  std::string Ask(const std::string& line) { return server->Handle(line); }

  // Declared before the server, so it is destroyed after it: the server is built on this engine
  // and on the script of its input system.
  test::EngineTestContext ctx;
  InputSystem* input = nullptr;
  SceneObject* root = nullptr;
  Counter* counter = nullptr;
  std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationTest, StepsFramesAndReportsTheSnapshot) {
  // The whole answer is compared, which also fixes that the id is echoed back and stands before
  // the frame number.
  EXPECT_EQ(Ask(R"({"cmd":"step","frames":5,"id":7})"), R"({"ok":true,"id":7,"frame":5})");
  std::string snap = Ask(R"({"cmd":"snapshot"})");
  EXPECT_NE(snap.find(R"("frame":5)"), std::string::npos) << snap;
  EXPECT_NE(snap.find(R"("timeScale":1.0)"), std::string::npos) << snap;
}

TEST_F(AutomationTest, ReadsSetsAndInvokesReflectedMembers) {
  // An empty template reference reads as null, and whole floats keep their decimal (2.0) while
  // ints have none. "enabled" follows the described fields although Describe doesn't name it.
  EXPECT_NE(Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})")
                .find(R"("fields":{"hits":0,"speed":2.0,"aim":{"x":1.0,"y":2.0,"z":3.0},)"
                      R"("marks":[4,5],"spawn":null,"enabled":true})"),
            std::string::npos);
  EXPECT_EQ(Ask(R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"speed","value":4.5})"),
            R"({"ok":true})");
  EXPECT_FLOAT_EQ(counter->speed, 4.5f);
  // Hit adds 1 and AddHits adds its single "arg" of 4, which makes the 5 below.
  Ask(R"({"cmd":"invoke","path":"Root/Child","component":"Counter","method":"Hit"})");
  Ask(R"({"cmd":"invoke","path":"Root/Child","component":"Counter","method":"AddHits","arg":4})");
  EXPECT_EQ(counter->hits, 5);
  std::string info = Ask(R"({"cmd":"get","path":"Root"})");
  EXPECT_NE(info.find(R"("children":["Child"])"), std::string::npos) << info;
}

TEST_F(AutomationTest, PreferencesAndAppPause) {
  Ask(R"({"cmd":"prefs_set","key":"level","value":3})");
  Ask(R"({"cmd":"prefs_set","key":"name","value":"ace"})");
  EXPECT_EQ(Ask(R"({"cmd":"prefs_get","key":"level"})"), R"({"ok":true,"key":"level","value":3})");
  EXPECT_EQ(Ask(R"({"cmd":"prefs_get","key":"name"})"), R"({"ok":true,"key":"name","value":"ace"})");
  // A key that was never set is no error: the answer is ok with a null value.
  EXPECT_EQ(Ask(R"({"cmd":"prefs_get","key":"nothing"})"),
            R"({"ok":true,"key":"nothing","value":null})");
  // No frame is stepped here, so the pause hook has to run while the command is being handled.
  Ask(R"({"cmd":"pause"})");
  EXPECT_TRUE(ctx.engine().AppPaused());
  EXPECT_EQ(counter->pausedCalls, 1);
  Ask(R"({"cmd":"resume"})");
  EXPECT_FALSE(ctx.engine().AppPaused());
}

TEST_F(AutomationTest, ScriptedPressReachesTheGameOnTheNextFrame) {
  // The tap is only queued by its command: sawPress is still false when Ask returns and turns true
  // once frames are stepped.
  ctx.Step();
  Ask(R"({"cmd":"tap","x":100,"y":200})");
  EXPECT_FALSE(counter->sawPress);
  Ask(R"({"cmd":"step","frames":2})");
  EXPECT_TRUE(counter->sawPress);
}

// Well-formed JSON apart from its depth: 100000 lists inside each other, all closed again, so only
// a limit on nesting can refuse it. It lives at namespace scope because the table below keeps a
// pointer into it.
const std::string kDeepLine =
    R"({"cmd":"step","id":)" + std::string(100000, '[') + std::string(100000, ']') + "}";

TEST_F(AutomationTest, MalformedCommandsGetErrorsAndTheGameGoesOn) {
  // The error is looked for in the raw JSON answer, where quotes inside a message are escaped,
  // hence the backslashes before them. Several numbers sit just past a limit: 2147483648 is one
  // more than a 32-bit int holds, 1e400 is too large for a double, and 1e300 fits a double but not
  // a float. 4294967396 is 2^32 + 100, which would turn into a harmless-looking 100 if it were
  // narrowed before the range check.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"not json", "not JSON"},
      {"[1,2]", "a command is a JSON object"},
      {R"({"frames":1})", "missing \\\"cmd\\\""},
      {R"({"cmd":"fly"})", "unknown command fly"},
      {R"({"cmd":"step","frames":-1})", "must not be negative"},
      {R"({"cmd":"step","frames":"many"})", "bad value"},
      {R"({"cmd":"get","path":"Nowhere"})", "no object at 'Nowhere'"},
      {R"({"cmd":"get","path":"Root/Child","component":"Missing"})", "no component Missing"},
      {R"({"cmd":"invoke","path":"Root/Child","component":"Counter","method":"AddHits"})",
       "needs an \\\"arg\\\""},
      {R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"speed","value":"x"})",
       "expected a number"},
      {R"({"cmd":"tap","x":"left","y":1})", "\\\"x\\\" must be a number"},
      {R"({"cmd":"screenshot","path":"/tmp/a.png"})", "draws nothing"},
      {"{\"cmd\":\"st\xff\xfe\"}", "not JSON"},
      {R"({"cmd":"step","frames":1e400})", "number overflow"},
      {R"({"cmd":"step","frames":2.5})", "must be an integer"},
      {R"({"cmd":"step","frames":18446744073709551615})", "must be at most"},
      {R"({"cmd":"move","x":1,"y":1,"frames":100000000000})", "must be at most 3600"},
      {R"({"cmd":"move","x":1,"y":1,"frames":0})", "must be at least 1"},
      {R"({"cmd":"tap","x":1e300,"y":1})", R"(\"x\" must be a number)"},
      {R"({"cmd":"prefs_set","key":"level","value":2147483648})", "outside the range"},
      {R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"hits","value":4294967396})",
       "expected an integer from"},
      {kDeepLine.c_str(), "nested deeper than"},
  };
  for (const Case& c : cases) {
    std::string answer = Ask(c.line);
    EXPECT_NE(answer.find(R"("ok":false)"), std::string::npos) << c.line;
    EXPECT_NE(answer.find(c.error), std::string::npos) << c.line << " -> " << answer;
  }
  // Frame 1 proves that none of the refused steps ran a frame, and that "step" without "frames"
  // runs one.
  EXPECT_EQ(Ask(R"({"cmd":"step"})"), R"({"ok":true,"frame":1})");
  EXPECT_EQ(counter->hits, 0);
  EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(AutomationTest, InvokePassesSeveralArgumentsAndRefusesOnesThatDoNotFit) {
  // Ends in an open object, so each tail below adds its members and the closing brace.
  const std::string call = R"({"cmd":"invoke","path":"Root/Child","component":"Counter",)";
  EXPECT_EQ(Ask(call + R"("method":"AddScaled","args":[3, 1.5, true]})"), R"({"ok":true})");
  // Eight needs all three arguments intact: a scale cut to 1 would give 6, and a lost true would
  // give 4.
  EXPECT_EQ(counter->hits, 8);
  // Covers too few and too many arguments, values of the wrong type or out of range, and "args"
  // that is no list. Both 4294967396 and the text "1e400" must be refused for the int of AddHits,
  // not squeezed into it.
  struct Case {
    const char* members;
    const char* error;
  } cases[] = {
      {R"("method":"AddScaled","args":[3, 1.5]})", "takes 3 arguments"},
      {R"("method":"AddScaled","args":[3, 1.5, true, 4]})", "4 given"},
      {R"("method":"AddScaled","args":["three", 1.5, true]})", "do not read as the parameters"},
      {R"("method":"AddScaled","args":[3, 1.5, "maybe"]})", "do not read as the parameters"},
      {R"("method":"AddHits","arg":4294967396})", "do not read as the parameters"},
      {R"("method":"AddHits","arg":"1e400"})", "do not read as the parameters"},
      {R"("method":"Hit","arg":1})", "takes 0 arguments"},
      {R"("method":"AddScaled","args":{"n":3}})", "must be a list"},
  };
  for (const Case& c : cases) {
    std::string answer = Ask(call + c.members);
    EXPECT_NE(answer.find(c.error), std::string::npos) << c.members << " -> " << answer;
  }
  EXPECT_EQ(counter->hits, 8) << "a refused call calls nothing";
}

// Objects that share a name are told apart by number, which stays theirs while they live.
TEST_F(AutomationTest, ListsObjectsUnderAPathWithNumbersThatGetFindsAgain) {
  // The children of Root are now Child, Twin and Twin, in that order, and Leaf hangs under the
  // first Twin.
  SceneObject* first = SceneObject::Create("Twin", root);
  SceneObject::Create("Twin", root);
  SceneObject::Create("Leaf", first);
  json::Json listed;
  std::string error;
  ASSERT_TRUE(json::ParseText(Ask(R"({"cmd":"list","path":"Root","depth":2})"), listed, error));
  // Depth 2 takes in the three children and the one grandchild; Root itself isn't listed.
  ASSERT_EQ(listed["objects"].size(), 4u) << listed.dump();
  std::vector<std::string> paths;
  std::set<long> numbers;
  for (auto& o : listed["objects"]) {
    paths.push_back(o["path"].get<std::string>());
    numbers.insert(o["object"].get<long>());
  }
  // An object's children come before its next sibling, so Leaf stands between the twins and entry
  // 3 is the second Twin. The two share a path, which is why the numbers are gathered in a set:
  // four entries mean no number is used twice.
  EXPECT_EQ(paths, (std::vector<std::string>{"Root/Child", "Root/Twin", "Root/Twin/Leaf", "Root/Twin"}));
  EXPECT_EQ(numbers.size(), 4u);
  long secondTwin = listed["objects"][3]["object"].get<long>();
  std::string again = Ask(R"({"cmd":"list","path":"Root"})");
  EXPECT_NE(again.find(R"("object":)" + std::to_string(secondTwin)), std::string::npos) << again;
  std::string byNumber = std::to_string(secondTwin);
  EXPECT_NE(Ask(R"({"cmd":"get","object":)" + byNumber + "}").find(R"("path":"Root/Twin")"),
            std::string::npos);
  // Child 2 is the second Twin, the one whose number was kept; after this its number must find
  // nothing, even though another Twin still lives at the same path.
  ctx.engine().Destroy(&root->GetTransform().GetChild(2).GetObject());
  ctx.Step();
  EXPECT_NE(Ask(R"({"cmd":"get","object":)" + byNumber + "}").find("no living object"),
            std::string::npos);
  // Without a path the listing starts at the top, so here Root is itself an entry.
  EXPECT_NE(Ask(R"({"cmd":"list"})").find(R"("path":"Root")"), std::string::npos);
}

// A script taps a world object by its screen point and finds what lies under a tap.
TEST_F(AutomationTest, ConvertsBetweenWorldAndScreenThroughTheMainCamera) {
  // Has to be asked before the camera below exists.
  EXPECT_NE(Ask(R"({"cmd":"world_to_screen","x":0,"y":0,"z":0})").find("no main camera"),
            std::string::npos);
  SceneObject* eye = SceneObject::Create("Camera");
  // Ten up and ten back, tilted by 45 degrees, the camera looks at the origin, so the points used
  // below fall on the screen.
  eye->GetTransform().SetPosition({0, 10, -10});
  eye->GetTransform().SetRotation(Quat::Euler({45, 0, 0}));
  eye->AddComponent<Camera>()->isMain = true;
  SceneObject* crate = SceneObject::Create("Crate");
  crate->GetTransform().SetPosition({2, 0.5f, 3});
  crate->AddComponent<BoxCollider>();
  json::Json screen, world;
  std::string error;
  // A round trip: the screen point goes back in as printed and must give the same ground point.
  // That works because this point has y 0; for a higher one the ray would meet the ground further
  // on. It also lies clear of the crate, so the hit is null.
  ASSERT_TRUE(json::ParseText(Ask(R"({"cmd":"world_to_screen","x":-1.5,"y":0,"z":1})"), screen,
                              error));
  EXPECT_TRUE(screen["onScreen"].get<bool>()) << screen.dump();
  ASSERT_TRUE(json::ParseText(Ask(R"({"cmd":"screen_to_world","x":)" + screen["x"].dump() +
                                  R"(,"y":)" + screen["y"].dump() + "}"),
                              world, error));
  EXPECT_NEAR(world["ground"]["x"].get<float>(), -1.5f, 1e-3f) << world.dump();
  EXPECT_NEAR(world["ground"]["z"].get<float>(), 1, 1e-3f);
  EXPECT_TRUE(world["hit"].is_null());
  // The centre of the crate, at y 0.5, so this time the collider that was hit is checked and not
  // the ground point.
  ASSERT_TRUE(json::ParseText(Ask(R"({"cmd":"world_to_screen","x":2,"y":0.5,"z":3})"), screen,
                              error));
  ASSERT_TRUE(json::ParseText(Ask(R"({"cmd":"screen_to_world","x":)" + screen["x"].dump() +
                                  R"(,"y":)" + screen["y"].dump() + "}"),
                              world, error));
  EXPECT_EQ(world["hit"]["path"], "Crate") << world.dump();
}

// A refused value must not leave a field half written.
TEST_F(AutomationTest, AFailedSetChangesNothing) {
  // Most of these begin with a part that is fine by itself, such as x 9 or the leading 7, and go
  // wrong later. Writing while reading would leave aim.x at 9 or marks starting with 7.
  const char* values[][2] = {
      {"aim", R"({"x": 9, "q": 1})"},
      {"aim", R"({"x": 9, "y": "far"})"},
      {"marks", R"([7, 8, 9, "x"])"},
      {"marks", R"([7, 4294967396])"},
      {"spawn", R"({"template": "Prefabs/Nothing Here"})"},
  };
  // The full answer is the baseline, so a change to any described field shows, not just to the one
  // being set.
  std::string before = Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})");
  for (auto& [field, value] : values) {
    std::string line = std::string(R"({"cmd":"set","path":"Root/Child","component":"Counter",)") +
                       R"("field":")" + field + R"(","value":)" + value + "}";
    EXPECT_NE(Ask(line).find(R"("ok":false)"), std::string::npos) << line;
    EXPECT_EQ(Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})"), before) << line;
  }
  // A good list replaces the old one: {4, 5} becomes {7}, with nothing appended or left over.
  EXPECT_EQ(Ask(R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"marks",)"
                R"("value":[7]})"),
            R"({"ok":true})");
  EXPECT_EQ(counter->marks, std::vector<int>{7});
}

}  // namespace
}  // namespace tl
