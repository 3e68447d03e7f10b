/*
 * Wraps the system calls for replacing a file so that a crash leaves the old or the new content.
 * The order matters: WriteSynced to a temporary name, Rename over the real one, then
 * SyncDirectory. Link can keep the old data under another name before the rename.
 */
#include "platform/store/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tl {
namespace {

// Reads errno, so call it before anything else can change that; it returns false for callers to
// pass on.
bool Fail(std::string& error, std::string_view what, const std::filesystem::path& path) {
  error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    // write may take only part of the data, so the loop goes on with the rest.
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    // A zero return sets no errno, and the message would otherwise give a stale reason.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Closes in every case and leaves the first failure in errno.
bool SyncAndClose(int fd) {
  if (::fsync(fd) != 0) {
    // close may overwrite errno, which has to keep the fsync failure.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  return ::close(fd) == 0;
}

}  // namespace

bool DurableFile::WriteSynced(const std::filesystem::path& path, std::string_view content,
                              std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create", path);
  if (!WriteAll(fd, content)) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return Fail(error, "cannot write", path);
  }
  if (!SyncAndClose(fd)) return Fail(error, "cannot sync", path);
  return true;
}

bool DurableFile::Link(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string& error) {
  // link refuses an existing target; a target that was never there is fine.
  if (::unlink(to.c_str()) != 0 && errno != ENOENT) return Fail(error, "cannot remove", to);
  if (::link(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot link", to);
  return true;
}

bool DurableFile::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot rename", from);
  return true;
}

bool DurableFile::SyncDirectory(const std::filesystem::path& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open", dir);
  if (!SyncAndClose(fd)) return Fail(error, "cannot sync", dir);
  return true;
}

}  // namespace tl
