/*
 * Reads the preference file into typed entries and writes entries back as JSON. Read deals with
 * the file system and hands the bytes to Parse, which rejects the whole text when its structure is
 * unusable but only sets aside single values of the wrong kind. Problems come back as data in
 * Contents, with the text where it could be read.
 */
#include "platform/store/PreferenceFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/JsonShape.h"

namespace tl {
namespace {

using Json = nlohmann::json;

PreferenceFile::Contents Corrupt(std::string text, std::string problem) {
  PreferenceFile::Contents c;
  c.state = PreferenceFile::State::Corrupt;
  c.text = std::move(text);
  c.problem = std::move(problem);
  return c;
}

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_float:
      return "a fractional number";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "of an unknown kind";
  }
}

// Expects an integer value. Unsigned values are compared first, as unsigned: 18446744073709551615
// read as a signed 64-bit number would turn into -1 and seem to fit.
bool FitsInt(const Json& value) {
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The library's messages start with "[json.exception.parse_error.101] ".
std::string ParseProblem(const Json::exception& e) {
  std::string message = e.what();
  auto end = message.find("] ");
  // Skips the two characters of the marker; a message without it is kept whole.
  return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace

PreferenceFile::Contents PreferenceFile::Read(const std::filesystem::path& path) {
  std::error_code ec;
  auto type = std::filesystem::status(path, ec).type();
  // A missing file is not corrupt; it gives default Contents.
  if (type == std::filesystem::file_type::not_found) return {};
  // Reading a pipe or a device would block the game before its first frame, or never end.
  if (!ec && type != std::filesystem::file_type::regular) return Corrupt({}, "not a regular file");
  // Other status errors come through to here, so that the failed open can supply the reason.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Corrupt({}, std::string("cannot be opened: ") + std::strerror(errno));
  std::ostringstream bytes;
  // An empty file sets the fail bit on `bytes`, not on `in`, and then reaches Parse as empty text.
  bytes << in.rdbuf();
  if (in.bad()) return Corrupt({}, "cannot be read");
  return Parse(std::move(bytes).str());
}

PreferenceFile::Contents PreferenceFile::Parse(std::string text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    return Corrupt(std::move(text), "the file is empty");
  if (std::string problem = json::CheckShape(text); !problem.empty())
    return Corrupt(std::move(text), "not usable JSON: " + problem);
  Json root;
  try {
    // Parses without consuming `text`, which both the error path and the result still need.
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond the range of a double.
    return Corrupt(std::move(text), "not valid JSON: " + ParseProblem(e));
  }
  if (!root.is_object())
    return Corrupt(std::move(text), "the top level is " + Describe(root) + ", not an object");

  Contents c;
  c.state = State::Readable;
  // A bad value is listed with its reason and the loop goes on, so the other entries still load.
  // 3000000000 is out of range, and 2.0 counts as fractional because the library stores it as a
  // float.
  for (auto& [key, value] : root.items()) {
    if (value.is_string())
      c.entries.emplace(key, value.get<std::string>());
    else if (value.is_number_integer() && FitsInt(value))
      c.entries.emplace(key, value.get<int>());
    else if (value.is_number_integer())
      c.badEntries.push_back({key, "an integer out of range"});
    else
      c.badEntries.push_back({key, Describe(value)});
  }
  c.text = std::move(text);
  return c;
}

std::string PreferenceFile::Serialize(const PreferenceEntries& entries) {
  // Starts as an object because a default Json is null; with no entries that would write "null",
  // which Parse rejects.
  Json root = Json::object();
  for (const auto& entry : entries)
    std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
  // Strings with broken UTF-8 are written with replacement characters instead of failing.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tl
