/*
 * Draws sprites through ParticleDrawer and checks the colours of their quarters. SetUp writes a
 * four-coloured picture into a folder of the test's own and points Resources at it; Sprite then
 * places a renderer that uses the picture, and Frame steps the engine, collects draw items and
 * renders them. Since each quarter has its own colour, any mirroring or turning can be read from
 * which colour appears where. The assets folder and the asset cache are shared state, so SetUp and
 * TearDown have to leave both clean for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GlFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/ParticleDrawer.h"
#include "platform/render/gl/RenderTypes.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

// Full or empty channels survive the trip through the PNG and the renderer unchanged, so the tests
// can ask for exact equality.
const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// A sprite of four coloured quarters: red top left, green top right, blue bottom left, white
// bottom right, as a PNG under a resources folder of its own.
class SpriteDrawTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    namespace fs = std::filesystem;
    // One folder a test: the cases run in parallel and must not read each other's half-written
    // picture.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterized tests contain slashes, which would otherwise split the name into
    // nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    fs::path dir = fs::path(TL_BINARY_DIR) / "sprite-draw" / name;
    fs::create_directories(dir / "Resources/Sprites");
    Bitmap quarters(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        quarters.Set(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
    quarters.SavePng((dir / "Resources/Sprites/Quarters.png").string());
    // Kept for TearDown, which puts it back.
    previous_ = Resources::AssetsDir();
    Resources::SetAssetsDir(dir.string());
    RegisterRenderTypes();
    // The sprite path is the same in each test, so a picture cached from another folder would be
    // found in place of this one.
    Assets::ClearCache();
  }
  void TearDown() override {
    Assets::ClearCache();
    Resources::SetAssetsDir(previous_);
  }

  // Two units wide and high, so the middles of the quarters lie 0.5 from the centre. The scene
  // owns the sprite; tests change the returned renderer before the first frame.
  SpriteRenderer* Sprite(Vec3 at, Vec3 euler = {}) {
    SceneObject* o = SceneObject::Create("Sprite");
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles(euler);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "Sprites/Quarters";
    s->size = {2, 2};
    return s;
  }

  Bitmap Frame(const RenderView& view) {
    ctx.Step();
    std::vector<DrawItem> items;
    // Collects anew for each frame, because the items depend on the view: a billboard turns
    // towards its camera.
    drawer.Collect(view, items);
    renderer().Render(view, items);
    return renderer().ReadPixels();
  }

  // The four quarters as the camera in front of the sprite sees them: top left, top right,
  // bottom left, bottom right.
  std::array<Rgba8, 4> Quarters(const Bitmap& frame, const RenderView& view, Vec3 centre) {
    return {At(frame, PixelOf(view, centre + Vec3{-0.5f, 0.5f, 0})),
            At(frame, PixelOf(view, centre + Vec3{0.5f, 0.5f, 0})),
            At(frame, PixelOf(view, centre + Vec3{-0.5f, -0.5f, 0})),
            At(frame, PixelOf(view, centre + Vec3{0.5f, -0.5f, 0}))};
  }

  EngineTestContext ctx;
  ParticleDrawer drawer;
  std::string previous_;
};

struct FlipCase {
  const char* name;
  bool flipX, flipY;
  // In the order that Quarters returns: top left, top right, bottom left, bottom right.
  std::array<Rgba8, 4> seen;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const FlipCase& c, std::ostream* out) { *out << c.name; }

class SpriteFlipTest : public SpriteDrawTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, FlippingMirrorsTheImageInPlace) {
  RenderView view = ViewFrom({0, 0, -5}, {0, 0, 0});
  SpriteRenderer* s = Sprite({});
  s->flipX = GetParam().flipX;
  s->flipY = GetParam().flipY;
  // With the pivot in the lower left corner and the position at -1, -1 the sprite still covers -1
  // to 1. A flip about the pivot would move it out of the sampled places.
  s->pivot = {0, 0};  // mirrored about its own middle, not about the pivot
  s->GetTransform().SetPosition({-1, -1, 0});
  Bitmap frame = Frame(view);
  std::string png = Save(frame, std::string("sprite_flip_") + GetParam().name);
  std::array<Rgba8, 4> seen = Quarters(frame, view, {});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], GetParam().seen[i]) << "quarter " << i << png;
}

// The function at the end names each test after its case, so a failure reads X or Both instead of
// an index.
INSTANTIATE_TEST_SUITE_P(
    Flips, SpriteFlipTest,
    ::testing::Values(FlipCase{"None", false, false, {kRed, kGreen, kBlue, kWhite}},
                      FlipCase{"X", true, false, {kGreen, kRed, kWhite, kBlue}},
                      FlipCase{"Y", false, true, {kBlue, kWhite, kRed, kGreen}},
                      FlipCase{"Both", true, true, {kWhite, kBlue, kGreen, kRed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, ColourTintsAndBillboardsTurnToTheCamera) {
  RenderView view = ViewFrom({0, 0, -5}, {0, 0, 0});
  // Turned away, a flat sprite shows its back, mirrored; a billboard still reads right.
  SpriteRenderer* flat = Sprite({-1.2f, 0, 0}, {0, 180, 0});
  // At size 1 the middles of the quarters are 0.25 from the centre.
  flat->size = {1, 1};
  SpriteRenderer* board = Sprite({1.2f, 0, 0}, {0, 180, 0});
  board->size = {1, 1};
  board->facing = SpriteFacing::Billboard;
  board->color = Color{1, 1, 0, 1};
  Bitmap frame = Frame(view);
  std::string png = Save(frame, "sprite_billboard");
  auto at = [&](Vec3 p) { return At(frame, PixelOf(view, p)); };
  // Seen from behind, left and right are swapped, so the top right quarter, green, appears at the
  // top left.
  EXPECT_EQ(at({-1.2f - 0.25f, 0.25f, 0}), kGreen) << png;
  // The yellow tint multiplies the picture: red keeps its 255 and has no blue to lose. The white
  // quarter below is where the tint shows, as it drops to yellow.
  EXPECT_EQ(at({1.2f - 0.25f, 0.25f, 0}), kRed) << png;
  EXPECT_EQ(at({1.2f + 0.25f, -0.25f, 0}), (Rgba8{255, 255, 0, 255})) << "tinted yellow " << png;
}

TEST_F(SpriteDrawTest, AMissingImageIsReportedOnceAndDrawsThePlainColour) {
  RenderView view = ViewFrom({0, 0, -5}, {0, 0, 0});
  SpriteRenderer* s = Sprite({});
  s->sprite = "Sprites/Nowhere";
  s->color = Color::Green();
  // Has to exist before the first frame, which is when the missing picture is reported.
  LogCapture log;
  Bitmap frame = Frame(view);
  int reported = log.Count(LogLevel::Error);
  EXPECT_GT(reported, 0);
  Frame(view);
  // Compared with the first frame's count and not with 1, so it does not matter how many messages
  // one failed load writes.
  EXPECT_EQ(log.Count(LogLevel::Error), reported) << "not again every frame";
  std::string png = Save(frame, "sprite_missing");
  EXPECT_EQ(At(frame, PixelOf(view, {0.5f, 0.5f, 0})), kGreen) << png;
}

}  // namespace
}  // namespace tl::test
