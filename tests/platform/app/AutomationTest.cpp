#include <gtest/gtest.h>

#include "platform/app/AutomationServer.h"
#include "platform/core/Behaviour.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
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
  void EveryFrame() override { sawPress |= Input::PointerPressed(); }
  void WhenAppPaused(bool paused) override { pausedCalls += paused ? 1 : 0; }
  int pausedCalls = 0;
  static void Describe(Fields<Counter>& f) {
    f.Field("hits", &Counter::hits)
        .Field("speed", &Counter::speed)
        .Field("aim", &Counter::aim)
        .Field("marks", &Counter::marks)
        .Field("spawn", &Counter::spawn)
        .Method("Hit", &Counter::Hit)
        .Method("AddHits", &Counter::AddHits);
  }
};

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Types::Component<Counter>("Counter");
    Prefs::DeleteAll();
    input = ctx.engine().AddSystem(std::make_unique<InputSystem>(), system_order::kInput);
    root = SceneObject::Create("Root");
    counter = SceneObject::Create("Child", root)->AddComponent<Counter>();
    server = std::make_unique<AutomationServer>(ctx.engine(), &input->Script());
  }
  std::string Ask(const std::string& line) { return server->Handle(line); }

  test::EngineTestContext ctx;
  InputSystem* input = nullptr;
  SceneObject* root = nullptr;
  Counter* counter = nullptr;
  std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationTest, StepsFramesAndReportsTheSnapshot) {
  EXPECT_EQ(Ask(R"({"cmd":"step","frames":5,"id":7})"), R"({"ok":true,"id":7,"frame":5})");
  std::string snap = Ask(R"({"cmd":"snapshot"})");
  EXPECT_NE(snap.find(R"("frame":5)"), std::string::npos) << snap;
  EXPECT_NE(snap.find(R"("timeScale":1.0)"), std::string::npos) << snap;
}

TEST_F(AutomationTest, ReadsSetsAndInvokesReflectedMembers) {
  EXPECT_NE(Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})")
                .find(R"("fields":{"hits":0,"speed":2.0,"aim":{"x":1.0,"y":2.0,"z":3.0},)"
                      R"("marks":[4,5],"spawn":null,"enabled":true})"),
            std::string::npos);
  EXPECT_EQ(Ask(R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"speed","value":4.5})"),
            R"({"ok":true})");
  EXPECT_FLOAT_EQ(counter->speed, 4.5f);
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
  EXPECT_EQ(Ask(R"({"cmd":"prefs_get","key":"nothing"})"),
            R"({"ok":true,"key":"nothing","value":null})");
  Ask(R"({"cmd":"pause"})");
  EXPECT_TRUE(ctx.engine().AppPaused());
  EXPECT_EQ(counter->pausedCalls, 1);
  Ask(R"({"cmd":"resume"})");
  EXPECT_FALSE(ctx.engine().AppPaused());
}

TEST_F(AutomationTest, ScriptedPressReachesTheGameOnTheNextFrame) {
  ctx.Step();
  Ask(R"({"cmd":"tap","x":100,"y":200})");
  EXPECT_FALSE(counter->sawPress);
  Ask(R"({"cmd":"step","frames":2})");
  EXPECT_TRUE(counter->sawPress);
}

const std::string kDeepLine =
    R"({"cmd":"step","id":)" + std::string(100000, '[') + std::string(100000, ']') + "}";

TEST_F(AutomationTest, MalformedCommandsGetErrorsAndTheGameGoesOn) {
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
  EXPECT_EQ(Ask(R"({"cmd":"step"})"), R"({"ok":true,"frame":1})");
  EXPECT_EQ(counter->hits, 0);
  EXPECT_FALSE(Prefs::HasKey("level"));
}

// A refused value must not leave a field half written.
TEST_F(AutomationTest, AFailedSetChangesNothing) {
  const char* values[][2] = {
      {"aim", R"({"x": 9, "q": 1})"},
      {"aim", R"({"x": 9, "y": "far"})"},
      {"marks", R"([7, 8, 9, "x"])"},
      {"marks", R"([7, 4294967396])"},
      {"spawn", R"({"template": "Prefabs/Nothing Here"})"},
  };
  std::string before = Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})");
  for (auto& [field, value] : values) {
    std::string line = std::string(R"({"cmd":"set","path":"Root/Child","component":"Counter",)") +
                       R"("field":")" + field + R"(","value":)" + value + "}";
    EXPECT_NE(Ask(line).find(R"("ok":false)"), std::string::npos) << line;
    EXPECT_EQ(Ask(R"({"cmd":"get","path":"Root/Child","component":"Counter"})"), before) << line;
  }
  EXPECT_EQ(Ask(R"({"cmd":"set","path":"Root/Child","component":"Counter","field":"marks",)"
                R"("value":[7]})"),
            R"({"ok":true})");
  EXPECT_EQ(counter->marks, std::vector<int>{7});
}

}  // namespace
}  // namespace tl
