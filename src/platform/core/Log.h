#pragma once
// Logging with three levels. Sinks can be added (tests capture lines through LogCapture).
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace tl {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Lines below this level are not printed to stderr (sinks still get every line).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
  static bool ParseLevel(std::string_view name, LogLevel& out);
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace tl
