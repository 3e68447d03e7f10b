/*
 * Creates a uniquely named directory on construction and deletes the tree on destruction, so the
 * object's lifetime bounds its files. Names are resolved against the path held here, and copying
 * is disabled because two owners would both delete one tree.
 */
#pragma once
// A fresh folder under the system temp dir, removed with everything in it at the end of a test.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tl::test {

class TestFolder {
 public:
  TestFolder() {
    // mkdtemp writes the chosen name over the X characters, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-store-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TestFolder() {
    // The error_code overloads keep the destructor from throwing. Owner rights are added back
    // first, because entries of a folder that a test made read-only can't be removed.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const { return ReadFile(path_ / name); }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Names in the folder that start with `prefix`, sorted.
  std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    // directory_iterator promises no order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tl::test
