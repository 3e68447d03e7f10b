// What the main camera sees: world points on screen, the world under a screen point, and
// screenshots of it.
#include <cmath>
#include <optional>

#include "platform/app/AutomationCommands.h"
#include "platform/app/ObjectPath.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tl::automation {
namespace {

// Screen pixels (origin bottom left, as `tap` takes them) of a world point.
Json WorldToScreenCmd(Session& s, const Json& cmd) {
  Camera& camera = s.MainCamera();
  Vec3 p =
      camera.WorldToScreenPoint({NeedNumber(cmd, "x"), NeedNumber(cmd, "y"), NeedNumber(cmd, "z")});
  Rect r = camera.PixelRect();
  bool onScreen =
      p.z > 0 && p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
  return {{"x", p.x}, {"y", p.y}, {"depth", p.z}, {"onScreen", onScreen}};
}

// The world under a screen point: where its ray crosses the level plane (y = "height",
// default 0) and the first collider it hits.
Json ScreenToWorldCmd(Session& s, const Json& cmd) {
  Ray ray = s.MainCamera().ScreenPointToRay(Point(cmd));
  float height = cmd.contains("height") ? NeedNumber(cmd, "height") : 0.0f;
  Json answer = {{"ground", nullptr}, {"hit", nullptr}};
  if (std::abs(ray.direction.y) > 1e-6f) {
    float t = (height - ray.origin.y) / ray.direction.y;
    if (t >= 0) answer["ground"] = Vec3Json(ray.GetPoint(t));
  }
  if (std::optional<RayHit> hit = Physics::Raycast(ray.origin, ray.direction)) {
    SceneObject& o = hit->collider->GetObject();
    answer["hit"] = {
        {"point", Vec3Json(hit->point)}, {"object", s.ids.IdOf(o)}, {"path", ObjectPath::Of(o)}};
  }
  return answer;
}

Json ScreenshotCmd(Session& s, const Json& cmd) {
  std::string path = NeedString(cmd, "path");
  if (!s.screenshot) throw CommandError{"this run draws nothing: no screenshots"};
  if (!s.screenshot(path)) throw CommandError{"the screenshot could not be written to " + path};
  return {{"path", path}};
}

}  // namespace

void AddCameraCommands(Handlers& handlers) {
  handlers.insert({{"world_to_screen", &WorldToScreenCmd},
                   {"screen_to_world", &ScreenToWorldCmd},
                   {"screenshot", &ScreenshotCmd}});
}

}  // namespace tl::automation
