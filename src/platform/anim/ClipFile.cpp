/*
 * Turns clip JSON into an AnimationClip through field lists with checks attached. The Describe
 * methods tie members to JSON names, and the checks build the keys, mark bad entries and settle
 * the clip's length. CheckClip relies on the usable, at and track values that CheckTrack and
 * CheckEvent leave in the elements, so those have to run before it. Read then moves the remaining
 * tracks out and sorts the events by time.
 */
#include "platform/anim/ClipFile.h"

#include <algorithm>

#include "platform/anim/AnimationTypes.h"
#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// N is the number of value components, so a good row holds N + 1 floats with the time first. A
// refused row leaves `keys` untouched, so the next one is compared with the last key kept: times
// 0, 2, 1, 3 give keys at 0, 2 and 3.
template <class Key, size_t N>
std::vector<Key> Keys(const KeyRows& rows, const char* channel, RecordCheck& check) {
  std::vector<Key> keys;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string at = std::string(channel) + "[" + std::to_string(i) + "]";
    const std::vector<float>& f = rows[i];
    if (f.empty()) continue;  // not a list, and reported as such; or [], which holds no key
    if (f.size() != N + 1) {
      check.Error(at, "expected " + std::to_string(N + 1) + " numbers");
      continue;
    }
    if (f[0] < 0 || (!keys.empty() && f[0] <= keys.back().time)) {
      check.Error(at, "time " + std::to_string(f[0]) + " is not after the previous key");
      continue;
    }
    Key k{f[0], {}};
    if constexpr (N == 4) {
      k.value = Quat{f[1], f[2], f[3], f[4]};
      // The dot product is the squared length, so this refuses lengths under 1e-4, which
      // Normalized could not turn into a meaningful direction.
      if (Quat::Dot(k.value, k.value) < 1e-8f) {
        check.Error(at, "is not a rotation (zero quaternion)");
        continue;
      }
      k.value = k.value.Normalized();
    } else {
      k.value = Vec3{f[1], f[2], f[3]};
    }
    keys.push_back(k);
  }
  return keys;
}

void CheckTrack(ClipTrackFile& file, RecordCheck& check) {
  file.at = check.PathOf("");
  file.ownInterpolation = check.Has("interpolation");
  // With no path, usable stays false and CheckClip drops the track.
  if (!check.Has("path")) return;
  BoneTrack& track = file.track;
  track.path = file.path;
  track.interpolation = file.interpolation;
  track.position = Keys<Vec3Key, 3>(file.position, "position", check);
  track.euler = Keys<Vec3Key, 3>(file.euler, "euler", check);
  track.rotation = Keys<QuatKey, 4>(file.rotation, "rotation", check);
  track.scale = Keys<Vec3Key, 3>(file.scale, "scale", check);
  if (!track.euler.empty() && !track.rotation.empty()) {
    check.Error("", "has both euler and rotation keys; use one");
    track.rotation.clear();
  }
  // Neighbouring quaternions on one hemisphere, so blending takes the short way.
  for (size_t i = 1; i < track.rotation.size(); ++i) {
    Quat& q = track.rotation[i].value;
    // q and -q are the same rotation. Going forwards matters: each key is compared with a
    // predecessor that may itself have just been flipped.
    if (Quat::Dot(track.rotation[i - 1].value, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
  }
  file.usable = track.Channels() != 0;
  if (!file.usable) check.Error("", "animates nothing");
}

void CheckEvent(ClipEventFile& event, RecordCheck& check) {
  event.at = check.PathOf("");
  event.usable = check.Has("method") && check.Has("time");
}

float EndOfKeys(const std::vector<ClipTrackFile>& tracks) {
  float end = 0;
  for (const ClipTrackFile& file : tracks) {
    const BoneTrack& t = file.track;
    for (const auto* keys : {&t.position, &t.euler, &t.scale})
      if (!keys->empty()) end = std::max(end, keys->back().time);
    if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
  }
  return end;
}

void CheckClip(ClipFile& clip, RecordCheck& check) {
  // Unusable tracks go first, so that one of them cannot make a later good track with the same
  // path count as a repeat.
  std::erase_if(clip.tracks, [](const ClipTrackFile& t) { return !t.usable; });
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (clip.tracks[j].path != clip.tracks[i].path) continue;
      check.ErrorAt(clip.tracks[i].at + ".path",
                    "'" + clip.tracks[i].path + "' is animated twice");
      // The earlier track wins. Marking instead of erasing keeps the indices of both loops valid.
      clip.tracks[i].usable = false;
      break;
    }
  }
  std::erase_if(clip.tracks, [](const ClipTrackFile& t) { return !t.usable; });
  float end = EndOfKeys(clip.tracks);
  if (clip.length < 0) check.Error("length", "must be above 0");
  if (clip.length > 0 && end > clip.length)
    check.Error("length", "keys run to " + std::to_string(end) + ", past the length");
  // A negative length, already reported, falls back to the last key just as 0 does. A positive one
  // stands even when keys run past it: length 2 with keys up to 3 stays 2.
  if (clip.length <= 0) clip.length = end;
  if (clip.length <= 0)
    check.Error("length", "the clip has no length: give \"length\" or keys after time 0");
  // Needs the settled length. Both ends are allowed, so an event exactly at the length is kept.
  for (ClipEventFile& e : clip.events) {
    if (e.usable && (e.time < 0 || e.time > clip.length)) {
      check.ErrorAt(e.at + ".time", "outside the clip (0 to its length)");
      e.usable = false;
    }
  }
  std::erase_if(clip.events, [](const ClipEventFile& e) { return !e.usable; });
}

}  // namespace

void ClipTrackFile::Describe(Fields<ClipTrackFile>& f) {
  f.Field("path", &ClipTrackFile::path).Required();
  f.Field("interpolation", &ClipTrackFile::interpolation);
  f.Field("position", &ClipTrackFile::position);
  f.Field("euler", &ClipTrackFile::euler);
  f.Field("rotation", &ClipTrackFile::rotation);
  f.Field("scale", &ClipTrackFile::scale);
  f.Check(CheckTrack);
}

void ClipEventFile::Describe(Fields<ClipEventFile>& f) {
  f.Field("time", &ClipEventFile::time).Required();
  f.Field("method", &ClipEventFile::method).Required();
  f.Check(CheckEvent);
}

void ClipFile::Describe(Fields<ClipFile>& f) {
  f.Field("length", &ClipFile::length);
  f.Field("loop", &ClipFile::loop);
  f.Field("interpolation", &ClipFile::interpolation);
  f.Field("tracks", &ClipFile::tracks).DropsBad();
  f.Field("events", &ClipFile::events).DropsBad();
  f.Check(CheckClip);
}

std::shared_ptr<AnimationClip> ClipFile::Read(std::string_view text, std::string_view file,
                                              LoadReport& report) {
  RegisterAnimationFileRecords();
  ClipFile data;
  if (RecordJson::ReadOutcome(text, data, report, std::string(file)) ==
      RecordJson::Outcome::NotAnObject)
    return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = file;
  clip->length = data.length;
  clip->loop = data.loop;
  for (ClipTrackFile& t : data.tracks) {
    // The clip's mode fills in only where a track named none: in a "smooth" clip, a track that
    // says "linear" stays linear.
    if (!t.ownInterpolation) t.track.interpolation = data.interpolation;
    clip->tracks.push_back(std::move(t.track));
  }
  for (const ClipEventFile& e : data.events) clip->events.push_back({e.time, e.method});
  // Stable, so events at the same time keep their order in the file.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace tl
