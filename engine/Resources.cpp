#include "engine/Resources.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::mutex mutex;
fs::path resourcesRoot;

// The resource path as a relative path inside the root, or empty when it would leave it.
fs::path inside(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  fs::path relative = fs::path(s).lexically_normal();
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return {};
  auto first = *relative.begin();
  if (first == ".." || first == ".") return {};
  return relative;
}

std::optional<std::string> readWhole(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  std::string s = std::move(text).str();
  // Callers test "has a value" to mean "has content"; an empty file gives them nothing to read.
  if (s.empty()) return std::nullopt;
  return s;
}

}  // namespace

void Resources::setRoot(fs::path root) {
  std::lock_guard lock(mutex);
  resourcesRoot = std::move(root);
}

fs::path Resources::root() {
  std::lock_guard lock(mutex);
  return resourcesRoot;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  fs::path base = root();
  if (base.empty()) return std::nullopt;
  fs::path relative = inside(path);
  if (relative.empty()) return std::nullopt;
  fs::path file = base / relative;
  for (const char* extension : {"", ".json", ".txt", ".bytes"}) {
    fs::path candidate = file;
    candidate += extension;
    if (auto text = readWhole(candidate)) return text;
  }
  return std::nullopt;
}

}  // namespace engine
