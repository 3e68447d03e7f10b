/*
 * Pictures of a running window are checked here by loading the saved PNGs back and examining their
 * pixels. A test builds a small scene, lets the fixture run some frames, and gets its pictures
 * either from the trigger that watches the game state, from an automation command, or straight
 * from the pump. Files go to a folder named after the test, which is emptied first, so counts and
 * contents belong to the current run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "WindowFixture.h"
#include "platform/app/AutomationServer.h"
#include "platform/app/ScreenshotTrigger.h"
#include "platform/core/SceneObject.h"
#include "platform/data/SnapshotSections.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// The overlay test converts this with Rgba8::From and compares pixels for exact equality, so the
// probed corners must show nothing but the cleared background.
constexpr Color kSky{0.2f, 0.4f, 0.9f, 1};

// Kept after the run, for a look by eye, in the build tree the tests run in: other build trees
// on the same machine run these tests at the same time and must not write into ours.
fs::path FreshFolder(const std::string& name) {
  fs::path dir = fs::current_path() / "window-tests" / name;
  // Pictures left by an earlier run would be counted by PngsIn. The folder is only removed here,
  // not made again.
  fs::remove_all(dir);
  return dir;
}

// A folder that does not exist yet gives an empty list rather than an exception from the iterator.
std::vector<fs::path> PngsIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (fs::exists(dir))
    for (auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified; the sort lets a test rely on shots[0] and shots[1].
  std::sort(files.begin(), files.end());
  return files;
}

// Packs red, green and blue into one 24-bit key, so pure red becomes 0xFF0000. Alpha is left out:
// pixels differing only there count as one colour.
int DistinctColours(const Bitmap& image) {
  std::set<uint32_t> colours;
  for (const Rgba8& p : image.Pixels()) colours.insert(p.r << 16 | p.g << 8 | p.b);
  return static_cast<int>(colours.size());
}

class WindowScreenshotTest : public WindowFixture {
 protected:
  void SetUp() override {
    folder_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must be set before the base SetUp runs, so that what it sets up from options_ already has
    // the folder.
    options_.screenshotDir = folder_.string();
    WindowFixture::SetUp();
  }

  void Camera() {
    SceneObject* o = SceneObject::Create("Camera");
    o->GetTransform().SetPosition({0, 6, -8});
    o->GetTransform().LookAt({0, 0, 0});
    // Inside this class the plain name Camera means the method above, hence the qualified type.
    auto* camera = o->AddComponent<tl::Camera>();
    camera->clearColor = kSky;
  }
  void Thing(const char* name, MeshData mesh, Color colour, Vec3 at) {
    // A material for each object, so setting one colour does not repaint the others.
    auto material = std::make_shared<Material>(Shader::ToonLit());
    material->SetColor("_Color", colour);
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::make_shared<Mesh>(std::move(mesh)));
    r->SetMaterial(material);
  }
  void Scene() {
    Camera();
    Thing("Ground", MeshPrimitives::Plane({20, 20}), Color::White(), {});
    Thing("Box", MeshPrimitives::Box(), Color::Red(), {0, 0.5f, 0});
  }

  fs::path folder_;
};

TEST_F(WindowScreenshotTest, FirstFrameAndEachNewGameStateAreSavedAsPngsOfTheDrawable) {
  Scene();
  std::string state = "Menu";
  // The lambda reads `state` by reference, so assigning to it later changes what the section
  // reports. `state` is declared first and therefore outlives `section`.
  Connection section =
      SnapshotSections::Add("game", [&] { return R"({"level":3,"state":")" + state + R"("})"; });
  Frames(3);
  state = "Game";
  // The trigger counts real time: on a loaded machine three frames can outlast the settling,
  // so the early look only holds when they did not (the trigger's own test pins it exactly).
  auto before = std::chrono::steady_clock::now();
  Frames(3);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
  if (took.count() < ScreenshotTrigger::kSettleSeconds) {
    EXPECT_EQ(PngsIn(folder_).size(), 1u) << "the new state's panels are still opening";
  }
  // The settling time counted at 60 frames a second, plus six frames to spare; half a second would
  // give 36.
  Frames(static_cast<int>(ScreenshotTrigger::kSettleSeconds * 60) + 6);

  std::vector<fs::path> shots = PngsIn(folder_);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].filename().string().find("first"), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].filename().string().find("state-Game"), std::string::npos) << shots[1];
  std::optional<Bitmap> image = Bitmap::LoadPng(shots[1].string());
  ASSERT_TRUE(image) << shots[1];
  // Compared with the drawable, not the window size: on a high-density display the two differ.
  EXPECT_EQ(image->Width(), window().DrawableSize().width);
  EXPECT_EQ(image->Height(), window().DrawableSize().height);
  // Flat sky, ground and box would make three colours, so a fourth shows that shading or edges
  // were drawn too.
  EXPECT_GT(DistinctColours(*image), 3) << shots[1];
  // Loose bounds instead of exact red, because lighting changes the shade of the box.
  bool red = std::any_of(image->Pixels().begin(), image->Pixels().end(),
                         [](Rgba8 p) { return p.r > 150 && p.g < 80 && p.b < 80; });
  EXPECT_TRUE(red) << "the box is in the picture: " << shots[1];
}

// Commands go straight into Handle as text, and the reply is compared as text, so even the order
// of the fields in it counts.
TEST_F(WindowScreenshotTest, AutomationScreenshotDrawsTheFrameAsItStands) {
  Scene();
  Frames();
  AutomationServer server(ctx_.engine(), &input().Script());
  server.SetScreenshotTaker(
      [this](const std::string& path) { return pump_->TakeScreenshot(path); });
  std::string path = (folder_ / "asked.png").string();
  EXPECT_EQ(server.Handle(R"({"cmd":"screenshot","path":")" + path + R"("})"),
            R"({"ok":true,"path":")" + path + R"("})");
  std::optional<Bitmap> image = Bitmap::LoadPng(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), window().DrawableSize().width);
  EXPECT_GT(DistinctColours(*image), 3) << path;
  // The parent folder is missing, so the picture cannot be written and the reply has to say false
  // instead of ok.
  std::string nowhere = (folder_ / "no-such-folder" / "x.png").string();
  EXPECT_NE(server.Handle(R"({"cmd":"screenshot","path":")" + nowhere + R"("})").find("false"),
            std::string::npos);
}

TEST_F(WindowScreenshotTest, F3ShowsTheOverlayInTheTopLeftCorner) {
  Camera();
  Frames();
  // A picture that cannot be loaded comes back as an empty Bitmap, so callers check Empty() before
  // reading pixels. EXPECT is used because ASSERT needs a function returning void.
  auto shoot = [this](const char* name) {
    std::string path = (folder_ / name).string();
    EXPECT_TRUE(pump_->TakeScreenshot(path));
    return Bitmap::LoadPng(path).value_or(Bitmap());
  };
  Rgba8 sky = Rgba8::From(kSky);
  Bitmap before = shoot("without-overlay.png");
  ASSERT_FALSE(before.Empty());
  // Shows that the probed corner is plain sky beforehand; otherwise the later difference would
  // prove nothing.
  EXPECT_EQ(before.At(30, 30), sky);

  Push(KeyEvent(SDL_SCANCODE_F3, true));
  // The release is sent as well, so the overlay has to stay up after the key is let go.
  Push(KeyEvent(SDL_SCANCODE_F3, false));
  Frames(5);
  EXPECT_FALSE(input().KeyDown(Key::F3));
  Bitmap after = shoot("with-overlay.png");
  ASSERT_FALSE(after.Empty());
  EXPECT_NE(after.At(30, 30), sky) << "the panel darkens the corner";
  EXPECT_EQ(after.At(after.Width() - 10, after.Height() - 10), sky) << "and nothing else";
  EXPECT_GT(DistinctColours(after), DistinctColours(before) + 3) << "text and graph";
}

}  // namespace
}  // namespace tl::test
