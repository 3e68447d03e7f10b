/*
 * Hooks audio into the type and asset registries, so that clips can be loaded by path and the
 * components created from data.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// The clip is returned as a pointer to const void; the typeid given at registration tells which
// type it really is.
std::shared_ptr<const void> LoadClip(const std::string& path, LoadReport& report) {
  return AudioClipLoader::Load(Resources::FileOf(path), path, report);
}

}  // namespace

void RegisterAudioTypes() {
  // AudioSource describes a rolloff field of this enum, so its values need names as well.
  Types::Enum<Rolloff>("Rolloff",
                       {{"Logarithmic", Rolloff::Logarithmic}, {"Linear", Rolloff::Linear}});
  RegisterAudioClipRecords();
  Assets::RegisterLoader(typeid(AudioClip), "AudioClip", LoadClip, "Audio");
  Types::Component<AudioSource>("AudioSource");
  Types::Component<AudioListener>("AudioListener");
}

}  // namespace tl
