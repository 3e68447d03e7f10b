#pragma once
// Registers the audio components with the data layer, and clips ("Audio/<name>.json", see
// docs/audio-clips.md) as assets rendered when they load.
namespace tl {

void RegisterAudioTypes();

}  // namespace tl
