#pragma once
// Private to the engine: a clip description from parsed JSON, for the resources loader.
// The format is documented in docs/audio-clips.md.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/audio/AudioClipDesc.h"
#include "platform/data/LoadReport.h"

namespace tl {

// Every problem goes to `report` naming `file` and the field's path ("voices[1].envelope.attack");
// a field with a problem keeps its default and reading goes on.
AudioClipDesc ParseAudioClipDesc(const nlohmann::json& json, const std::string& file,
                                 LoadReport& report);

}  // namespace tl
