// What streaming the ground costs, and that it allocates nothing once the tiles are made. The
// hero is carried around a loop of Arena 1 (up one side of the field, across, down the other,
// across on diagonals) at his running speed while the engine steps frames. Allocations are
// counted by this binary's own operator new, armed only while the streaming's frame update
// runs (the component is driven by hand, so nothing else is counted); the first lap makes the
// tiles and is reported on its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "HeadlessGame.h"
#include "autoplay/Autoplay.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "world/MapChunks.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace game::bench {
namespace {

constexpr float kHeroSpeed = 10;  // metres a second, his running speed without perks

// Corners of the loop inside Arena 1's field (x -38..42, z -88..96).
const std::vector<tl::Vec3> kLoop = {
    {-20, 0, -80}, {-20, 0, 90}, {25, 0, 60}, {25, 0, -80}, {-20, 0, -40}, {-20, 0, -80}};

class GroundLoop {
 public:
  explicit GroundLoop(HeadlessGame& g) : g_(g) {
    if (Autoplay* player = g.Player()) player->SetEnabled(false);
    auto found = g.Engine().FindObjectsOfType<MapChunks>();
    chunks_ = found.empty() ? nullptr : found.front();
    // Driven by hand from here on, so that the count holds the streaming alone.
    if (chunks_) chunks_->SetEnabled(false);
  }
  bool Ok() const { return chunks_ && Hero::Instance.Get(); }

  // One lap; the allocations made inside the streaming's updates.
  long Lap() {
    long before = g_allocations.load();
    tl::Transform& hero = Hero::Instance.Get()->GetTransform();
    for (size_t i = 0; i + 1 < kLoop.size(); ++i) {
      tl::Vec3 from = kLoop[i], to = kLoop[i + 1];
      int frames = static_cast<int>(tl::Vec3::Distance(from, to) / kHeroSpeed * 60);
      for (int f = 0; f < frames; ++f) {
        hero.SetPosition(tl::Vec3::Lerp(from, to, static_cast<float>(f) / frames));
        g_.Step();
        g_counting = true;
        chunks_->EveryFrame();
        g_counting = false;
        ++updates_;
      }
    }
    return g_allocations.load() - before;
  }

  MapChunks* Chunks() const { return chunks_; }
  long Updates() const { return updates_; }

 private:
  HeadlessGame& g_;
  MapChunks* chunks_ = nullptr;
  long updates_ = 0;
};

void BM_GroundStreamingLap(benchmark::State& state) {
  HeadlessGame g;
  GroundLoop loop(g);
  if (!loop.Ok()) {
    state.SkipWithError("Arena 1 has no streamed ground or no hero");
    return;
  }
  long first = loop.Lap();
  long later = 0, laps = 0;
  for (auto _ : state) {
    later += loop.Lap();
    ++laps;
  }
  state.counters["allocs_first_lap"] = static_cast<double>(first);
  state.counters["allocs_per_later_lap"] = static_cast<double>(later) / static_cast<double>(laps);
  state.counters["tiles"] = static_cast<double>(loop.Chunks()->GetTransform().ChildCount());
  state.counters["recorded"] = static_cast<double>(loop.Chunks()->Chunks().size());
}
BENCHMARK(BM_GroundStreamingLap)->Unit(benchmark::kMillisecond)->Iterations(3);

// The streaming's own update per frame, with the hero walking.
void BM_GroundStreamingUpdate(benchmark::State& state) {
  HeadlessGame g;
  GroundLoop loop(g);
  if (!loop.Ok()) {
    state.SkipWithError("Arena 1 has no streamed ground or no hero");
    return;
  }
  loop.Lap();
  tl::Transform& hero = Hero::Instance.Get()->GetTransform();
  float z = -80;
  for (auto _ : state) {
    z = z > 90 ? -80 : z + kHeroSpeed / 60;
    hero.SetPosition({-20, 0, z});
    loop.Chunks()->EveryFrame();
  }
}
BENCHMARK(BM_GroundStreamingUpdate)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
