// A request path on the content host: a regular file inside its folder, or nothing, whatever
// the path holds and wherever the folder's links lead.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/ContentHost.h"

namespace fs = std::filesystem;

namespace {

// The served folder, and beside it a file that must never be served.
const fs::path& root() {
  static const fs::path folder = [] {
    fs::path base = fs::temp_directory_path() / ("jollivo-content-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(base / "root" / "jollivo" / "thumbs");
    std::ofstream(base / "root" / "jollivo" / "thumbs" / "tile.png") << "tile";
    std::ofstream(base / "secret") << "secret";
    std::error_code ignored;
    fs::create_symlink(base / "secret", base / "root" / "jollivo" / "leak", ignored);
    fs::create_directory_symlink(base, base / "root" / "up", ignored);
    return fs::canonical(base / "root");
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  std::optional<fs::path> file = devserver::resolveContentPath(root(), path);
  if (!file) return 0;
  const std::string inside = root().string() + "/";
  if (file->string().rfind(inside, 0) != 0 || !fs::is_regular_file(*file)) std::abort();
  return 0;
}
