/*
 * Walks the parsed JSON of a clip member by member and fills an AnimationClip directly. Read
 * creates the clip once the text has parsed, and the private methods then add to it through clip_.
 * The order is fixed: tracks first, then the length, which may come from their last key, then
 * events, which are tested against that length. Problems go to the report through json_, and the
 * entry concerned is skipped while reading goes on.
 */
#include "platform/anim/ClipParser.h"

#include <algorithm>

#include "platform/anim/AnimJson.h"

namespace tl {
namespace {

class ClipReader {
 public:
  ClipReader(std::string_view file, LoadReport& report) : json_(file, report) {}

  std::shared_ptr<AnimationClip> Read(std::string_view text, std::string_view name);

 private:
  void ReadTrack(const Json& value, const std::string& path, TrackInterpolation fallback);
  template <class Key, size_t N, class Make>
  void ReadKeys(const Json& track, const std::string& path, const char* key, std::vector<Key>& out,
                Make make);
  void ReadEvent(const Json& value, const std::string& path);
  float EndOfKeys() const;
  void CheckLength(float given);

  AnimJson json_;
  // Null until Read has parsed the text; the private methods use it without a test.
  std::shared_ptr<AnimationClip> clip_;
};

const std::initializer_list<std::pair<std::string_view, TrackInterpolation>> kInterpolations = {
    {"step", TrackInterpolation::Step},
    {"linear", TrackInterpolation::Linear},
    {"smooth", TrackInterpolation::Smooth}};

std::shared_ptr<AnimationClip> ClipReader::Read(std::string_view text, std::string_view name) {
  Json root;
  if (!json_.ParseObject(text, root)) return nullptr;
  clip_ = std::make_shared<AnimationClip>();
  clip_->name = name;
  json_.KnownMembers(root, "", {"type", "length", "loop", "interpolation", "tracks", "events"});
  json_.Kind(root, "AnimationClip");
  // Kept apart from clip_->length so that CheckLength sees what was written and can report a
  // negative value before replacing it.
  float length = 0;
  json_.Float(root, "", "length", length);
  json_.Bool(root, "", "loop", clip_->loop);
  // Read ahead of the tracks, which take it as their starting mode.
  TrackInterpolation fallback = TrackInterpolation::Linear;
  json_.Enum(root, "", "interpolation", kInterpolations, fallback);
  if (const Json* tracks = json_.Array(root, "", "tracks")) {
    for (size_t i = 0; i < tracks->size(); ++i) {
      ReadTrack((*tracks)[i], AnimJson::Item("tracks", i), fallback);
    }
  }
  // Has to stand between tracks and events: it needs the last key, and ReadEvent needs the result.
  CheckLength(length);
  if (const Json* events = json_.Array(root, "", "events")) {
    for (size_t i = 0; i < events->size(); ++i)
      ReadEvent((*events)[i], AnimJson::Item("events", i));
  }
  std::stable_sort(clip_->events.begin(), clip_->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip_;
}

// Fills a local track and adds it to the clip only at the end, so an early return leaves nothing
// half-read behind.
void ClipReader::ReadTrack(const Json& value, const std::string& path,
                           TrackInterpolation fallback) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path,
                     {"path", "interpolation", "position", "euler", "rotation", "scale"});
  BoneTrack track;
  track.interpolation = fallback;
  if (!json_.RequireString(value, path, "path", track.path)) return;
  // Only accepted tracks are in the list, so a track refused earlier does not block its path for a
  // later one. A repeat returns before its keys are read, so problems in them go unreported.
  for (const BoneTrack& other : clip_->tracks) {
    if (other.path == track.path) {
      json_.Error(AnimJson::Member(path, "path"), "'" + track.path + "' is animated twice");
      return;
    }
  }
  json_.Enum(value, path, "interpolation", kInterpolations, track.interpolation);
  auto vec3 = [](const float* f) { return Vec3{f[0], f[1], f[2]}; };
  ReadKeys<Vec3Key, 3>(value, path, "position", track.position, vec3);
  ReadKeys<Vec3Key, 3>(value, path, "euler", track.euler, vec3);
  ReadKeys<QuatKey, 4>(value, path, "rotation", track.rotation, [](const float* f) {
    return Quat{f[0], f[1], f[2], f[3]};
  });
  ReadKeys<Vec3Key, 3>(value, path, "scale", track.scale, vec3);
  if (!track.euler.empty() && !track.rotation.empty()) {
    json_.Error(path, "has both euler and rotation keys; use one");
    // The euler keys win and the rotation keys are discarded.
    track.rotation.clear();
  }
  // Neighbouring quaternions on one hemisphere, so blending takes the short way.
  for (size_t i = 1; i < track.rotation.size(); ++i) {
    Quat& q = track.rotation[i].value;
    if (Quat::Dot(track.rotation[i - 1].value, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
  }
  if (track.Channels() == 0) {
    json_.Error(path, "animates nothing");
    return;
  }
  clip_->tracks.push_back(std::move(track));
}

// Appends the good keys of one channel to `out`; a missing channel leaves it empty. `make` turns
// the N floats after the time into the key's value.
template <class Key, size_t N, class Make>
void ClipReader::ReadKeys(const Json& track, const std::string& path, const char* key,
                          std::vector<Key>& out, Make make) {
  const Json* keys = json_.Array(track, path, key);
  if (!keys) return;
  std::string keysPath = AnimJson::Member(path, key);
  for (size_t i = 0; i < keys->size(); ++i) {
    std::string keyPath = AnimJson::Item(keysPath, i);
    float f[N + 1];
    if (!json_.Numbers((*keys)[i], keyPath, N + 1, f)) continue;
    // Compared with the last key kept, not the last one written, so the times in `out` rise
    // strictly and equal times are refused.
    if (f[0] < 0 || (!out.empty() && f[0] <= out.back().time)) {
      json_.Error(keyPath, "time " + std::to_string(f[0]) + " is not after the previous key");
      continue;
    }
    Key k{f[0], make(f + 1)};
    if constexpr (N == 4) {
      if (Quat::Dot(k.value, k.value) < 1e-8f) {
        json_.Error(keyPath, "is not a rotation (zero quaternion)");
        continue;
      }
      // A row [1, 0, 0, 0, 2] has a squared length of 4 and is stored at time 1 as (0, 0, 0, 1).
      k.value = k.value.Normalized();
    }
    out.push_back(k);
  }
}

// ReadKeys keeps times rising, so the last key of a channel is its latest. Rotation is handled
// apart because its key type differs from that of the other three. Without any keys the result is
// 0.
float ClipReader::EndOfKeys() const {
  float end = 0;
  for (const BoneTrack& t : clip_->tracks) {
    for (const auto* keys : {&t.position, &t.euler, &t.scale}) {
      if (!keys->empty()) end = std::max(end, keys->back().time);
    }
    if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
  }
  return end;
}

// With keys up to 1.5, a given 0 yields 1.5, a given -1 yields 1.5 and an error, and a given 1
// stays 1 with an error. A clip that ends up with length 0 is reported but still returned.
void ClipReader::CheckLength(float given) {
  float end = EndOfKeys();
  clip_->length = given > 0 ? given : end;
  if (given < 0) json_.Error("length", "must be above 0");
  if (given > 0 && end > given) {
    json_.Error("length", "keys run to " + std::to_string(end) + ", past the length");
  }
  if (clip_->length <= 0) {
    json_.Error("length", "the clip has no length: give \"length\" or keys after time 0");
  }
}

void ClipReader::ReadEvent(const Json& value, const std::string& path) {
  if (!json_.IsObject(value, path)) return;
  json_.KnownMembers(value, path, {"time", "method"});
  ClipEvent e;
  if (!json_.RequireString(value, path, "method", e.method)) return;
  // Float also reads the optional clip length, so a missing time is tested for separately.
  if (!value.contains("time")) {
    json_.Error(AnimJson::Member(path, "time"), "missing");
    return;
  }
  if (!json_.Float(value, path, "time", e.time)) return;
  if (e.time < 0 || e.time > clip_->length) {
    json_.Error(AnimJson::Member(path, "time"), "outside the clip (0 to its length)");
    return;
  }
  clip_->events.push_back(std::move(e));
}

}  // namespace

std::shared_ptr<AnimationClip> ClipParser::Parse(std::string_view text, std::string_view file,
                                                 LoadReport& report) {
  // A new reader for each call, so no clip or path carries over from one text to the next.
  return ClipReader(file, report).Read(text, file);
}

}  // namespace tl
