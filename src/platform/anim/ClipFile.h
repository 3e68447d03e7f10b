#pragma once
// An animation clip as its file holds it (docs/animation-format.md), read through its field
// list; Read turns it into the clip the animator plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/LoadReport.h"

namespace tl {

template <class T>
class Fields;

// Keys as written: [t, x, y, z], or [t, x, y, z, w] for rotations.
using KeyRows = std::vector<std::vector<float>>;

struct ClipTrackFile {
  std::string path;
  TrackInterpolation interpolation = TrackInterpolation::Linear;
  KeyRows position, euler, rotation, scale;
  // Set by the check: the track built from the keys that are good, whether it names its own
  // interpolation, whether it animates anything, and where it stands in the file.
  BoneTrack track;
  bool ownInterpolation = false;
  bool usable = false;
  std::string at;
  static void Describe(Fields<ClipTrackFile>& fields);
};

struct ClipEventFile {
  float time = 0;
  std::string method;
  bool usable = false;
  std::string at;
  static void Describe(Fields<ClipEventFile>& fields);
};

struct ClipFile {
  float length = 0;  // 0: up to the last key
  bool loop = false;
  TrackInterpolation interpolation = TrackInterpolation::Linear;
  std::vector<ClipTrackFile> tracks;
  std::vector<ClipEventFile> events;
  static void Describe(Fields<ClipFile>& fields);

  // `file` names the clip in every problem. Bad keys, tracks or events are reported and left
  // out; nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimationClip> Read(std::string_view text, std::string_view file,
                                             LoadReport& report);
};

}  // namespace tl
