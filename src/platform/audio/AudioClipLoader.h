#pragma once
// Reads clip description files (JSON, see docs/audio-clips.md).
#include <memory>
#include <string>

#include "platform/audio/AudioClipDesc.h"
#include "platform/data/LoadReport.h"

namespace tl {

class AudioClip;

class AudioClipLoader {
 public:
  // The description in `file`, named `name`; problems go to `report`.
  static AudioClipDesc ReadDesc(const std::string& file, const std::string& name,
                                LoadReport& report);
  // The rendered clip, or null when the file has any problem.
  static std::shared_ptr<const AudioClip> Load(const std::string& file, const std::string& name,
                                               LoadReport& report);
};

}  // namespace tl
