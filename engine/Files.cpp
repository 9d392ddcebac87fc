#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>

namespace engine {

namespace {

std::string failure(const char* what, const std::filesystem::path& path, int error) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(error);
}

// A name no other write of this process or of another one is using: the process id, a
// counter and a random word. O_EXCL refuses the rare name that is taken after all.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp%d-%u-%08x", static_cast<int>(::getpid()), counter.fetch_add(1), salt);
  std::filesystem::path temporary = path;
  temporary += suffix;
  return temporary;
}

const std::regex& temporaryName() {
  static const std::regex name(R"(.+\.tmp([0-9]+)-[0-9]+-[0-9a-f]{8})");
  return name;
}

}  // namespace

namespace {

// Writes the text to a fresh owner-only temporary file beside the path and flushes it to the
// disk; empty, or why not (the temporary is gone then).
std::string writeTemporary(const std::filesystem::path& path, std::string_view text, std::filesystem::path& temporary) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temporary = temporaryBeside(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure("cannot write", temporary, errno);
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temporary.c_str());
      return failure("cannot write", temporary, error);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The data must be on the disk before the rename is, or a power cut can leave an empty
  // file under the real name.
  int error = ::fdatasync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failure("cannot write", temporary, error);
  }
  return {};
}

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary;
  if (std::string why = writeTemporary(path, text, temporary); !why.empty()) return why;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return failure("cannot replace", path, error);
  }
  return {};
}

std::string writeFileIfAbsent(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary;
  if (std::string why = writeTemporary(path, text, temporary); !why.empty()) return why;
  int error = ::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST ? 0 : errno;
  ::unlink(temporary.c_str());
  return error == 0 ? std::string() : failure("cannot place", path, error);
}

std::string createOwnerOnlyFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return {};
  std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder)
    if (std::string why = createOwnerOnlyFolders(parent); !why.empty()) return why;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failure("cannot make the folder", folder, errno);
  if (!std::filesystem::is_directory(folder, error)) return failure("cannot make the folder", folder, ENOTDIR);
  return {};
}

bool isWriteTemporary(const std::filesystem::path& path) {
  return std::regex_match(path.filename().string(), temporaryName());
}

size_t removeLeftTemporaries(const std::filesystem::path& folder) {
  size_t removed = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::smatch match;
    const std::string name = it->path().filename().string();
    if (!it->is_regular_file(error) || !std::regex_match(name, match, temporaryName())) continue;
    const long pid = std::strtol(match[1].str().c_str(), nullptr, 10);
    // Another process still writing: its rename is still to come.
    if (pid != ::getpid() && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
    std::error_code ignored;
    if (std::filesystem::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

}  // namespace engine
