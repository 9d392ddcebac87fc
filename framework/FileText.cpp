/*
 * Reads text files whole, and turns the error strings of the engine's file writer into exceptions,
 * so callers here need no result check. The path test works on names alone and never touches the
 * disk.
 */
#include "framework/FileText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/Files.h"

namespace vintor {

namespace {

// The caller passes errno as an argument, so it is read before the string building here could
// change it.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
  throw std::runtime_error(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) fail("cannot open", path, errno);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) fail("cannot read", path, errno);
  // Only a mark at the very start is dropped; the same three bytes further on stay in the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
  if (std::string error = engine::writeFileAtomically(path, text); !error.empty()) throw std::runtime_error(error);
}

void CreateOwnerOnlyFolders(const std::filesystem::path& folder) {
  if (std::string error = engine::createOwnerOnlyFolders(folder); !error.empty()) throw std::runtime_error(error);
}

// Compares whole path elements, not characters: "/database/f" is not inside "/data". With folder
// "/data/", "/data/x/../y.txt" becomes "/data/y.txt", the walk stops at "y.txt", and the answer is
// true.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path file = path.lexically_normal(), root = folder.lexically_normal();
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // A trailing separator leaves an empty last element on the folder: it matches anything.
  if (rootEnd != root.end() && rootEnd->empty() && std::next(rootEnd) == root.end()) rootEnd = root.end();
  return rootEnd == root.end() && fileAt != file.end() && !fileAt->empty();
}

}  // namespace vintor
