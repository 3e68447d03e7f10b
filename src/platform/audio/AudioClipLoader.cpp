/*
 * Reads a clip description from a file through the registered records and wraps it in a clip.
 */
#include "platform/audio/AudioClipLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/data/RecordJson.h"

namespace tl {

AudioClipDesc AudioClipLoader::ReadDesc(const std::string& file, const std::string& name,
                                        LoadReport& report) {
  RegisterAudioClipRecords();
  AudioClipDesc desc;
  RecordJson::ReadFile(file, desc, report);
  // The name comes from the caller, as the record has no such field.
  desc.name = name;
  return desc;
}

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::string& file,
                                                       const std::string& name,
                                                       LoadReport& report) {
  // The report may already hold problems from other files, so only an increase in their number
  // rejects this one.
  size_t before = report.Problems().size();
  AudioClipDesc desc = ReadDesc(file, name, report);
  if (report.Problems().size() != before) return nullptr;
  return AudioClip::Synthesise(desc);
}

}  // namespace tl
