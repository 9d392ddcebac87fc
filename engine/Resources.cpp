#include "engine/Resources.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/DrawChanges.h"
#include "engine/Texture.h"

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
  if (root != resourcesRoot) DrawChanges::mark();  // every picture may come from elsewhere now
  resourcesRoot = std::move(root);
}

fs::path Resources::root() {
  std::lock_guard lock(mutex);
  return resourcesRoot;
}

bool Resources::rootIs(std::string_view path) {
  std::lock_guard lock(mutex);
  return resourcesRoot.native() == path;
}

namespace {
std::atomic<int> unloads{0};
}

void Resources::unloadUnusedAssets() { ++unloads; }

int Resources::unloadRequests() { return unloads.load(); }

namespace {

// The first of the file and its extended names that has content.
std::optional<std::string> readFirst(std::string_view path, std::initializer_list<const char*> extensions) {
  fs::path base = Resources::root();
  if (base.empty()) return std::nullopt;
  fs::path relative = inside(path);
  if (relative.empty()) return std::nullopt;
  fs::path file = base / relative;
  for (const char* extension : extensions) {
    fs::path candidate = file;
    candidate += extension;
    if (auto bytes = readWhole(candidate)) return bytes;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::loadText(std::string_view path) {
  return readFirst(path, {"", ".json", ".txt", ".bytes"});
}

std::shared_ptr<Texture> Resources::loadTexture(std::string_view path) {
  std::optional<std::string> bytes = readFirst(path, {"", ".png", ".jpg", ".jpeg"});
  if (!bytes) return nullptr;
  // Shipped pictures are decoded when first drawn: a screen fills pages it may never show.
  std::shared_ptr<Texture> texture = Texture::fromImageFile(std::move(*bytes));
  if (texture) texture->setName(inside(path).filename().string());
  return texture;
}

}  // namespace engine
