#include "framework/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vintor {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
  throw std::runtime_error(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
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

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) fail("cannot open", path, errno);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) fail("cannot read", path, errno);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temporary = temporaryBeside(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) fail("cannot write", temporary, errno);
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      fail("cannot write", temporary, error);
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
    fail("cannot write", temporary, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    fail("cannot replace", path, error);
  }
}

void CreateOwnerOnlyFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) CreateOwnerOnlyFolders(parent);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail("cannot make the folder", folder, errno);
  if (!std::filesystem::is_directory(folder, error)) fail("cannot make the folder", folder, ENOTDIR);
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path file = path.lexically_normal(), root = folder.lexically_normal();
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // A trailing separator leaves an empty last element on the folder: it matches anything.
  if (rootEnd != root.end() && rootEnd->empty() && std::next(rootEnd) == root.end()) rootEnd = root.end();
  return rootEnd == root.end() && fileAt != file.end() && !fileAt->empty();
}

}  // namespace vintor
