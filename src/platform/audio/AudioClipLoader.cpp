#include "platform/audio/AudioClipLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipJson.h"

namespace tl {

AudioClipDesc AudioClipLoader::ReadDesc(const std::string& file, const std::string& name,
                                        LoadReport& report) {
  std::ifstream in(file);
  if (!in) {
    report.Error({file, "", "", "", "cannot open the clip file"});
    return {};
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    report.Error({file, "", "", "", std::string("not valid JSON: ") + e.what()});
    return {};
  }
  AudioClipDesc desc = ParseAudioClipDesc(json, file, report);
  desc.name = name;
  return desc;
}

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::string& file,
                                                       const std::string& name,
                                                       LoadReport& report) {
  size_t before = report.Problems().size();
  AudioClipDesc desc = ReadDesc(file, name, report);
  if (report.Problems().size() != before) return nullptr;
  return AudioClip::Synthesise(desc);
}

}  // namespace tl
