/*
 * Collects log lines through a sink registered for the object's lifetime. The sink holds this
 * pointer, so the object must stay in place until its destructor removes the sink.
 */
#include "platform/core/LogCapture.h"

namespace tl {

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const Line& l : lines_) n += l.level == level;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const Line& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace tl
