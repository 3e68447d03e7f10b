#pragma once
// The JSON form of the preference file: one object whose members are integers or strings.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PreferenceValue.h"

namespace tl {

class PreferenceFile {
 public:
  enum class State { Missing, Readable, Corrupt };
  struct BadEntry {
    std::string key;
    std::string problem;
  };
  struct Contents {
    State state = State::Missing;
    std::string problem;  // why a Corrupt file cannot be used
    std::string text;     // the bytes as read
    PreferenceEntries entries;
    std::vector<BadEntry> badEntries;  // members of a Readable file that were left out
  };

  static Contents Read(const std::filesystem::path& path);
  static Contents Parse(std::string text);
  static std::string Serialize(const PreferenceEntries& entries);
};

}  // namespace tl
