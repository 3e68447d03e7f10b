#include "platform/audio/AudioClipLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipJson.h"
#include "platform/data/JsonShape.h"

namespace tl {

AudioClipDesc AudioClipLoader::ReadDesc(const std::string& file, const std::string& name,
                                        LoadReport& report) {
  std::ifstream in(file);
  if (!in) {
    report.Error({file, "", "", "", "cannot open the clip file"});
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  if (std::string problem = tl::json::CheckShape(text.str()); !problem.empty()) {
    report.Error({file, "", "", "", "not usable JSON: " + problem});
    return {};
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {  // syntax, and numbers beyond a double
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
