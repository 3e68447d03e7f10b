// An input as prefs.json. Besides not crashing, what the store reads it writes back readable
// and unchanged: a file it accepted once must never become one it refuses.
#include <cstdlib>

#include "FuzzProject.h"
#include "platform/store/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tl::PreferenceFile;
  PreferenceFile::Contents read = PreferenceFile::Parse(std::string(tl::fuzz::Text(data, size)));
  if (read.state != PreferenceFile::State::Readable) return 0;
  PreferenceFile::Contents again = PreferenceFile::Parse(PreferenceFile::Serialize(read.entries));
  if (again.state != PreferenceFile::State::Readable || again.entries != read.entries) std::abort();
  return 0;
}
