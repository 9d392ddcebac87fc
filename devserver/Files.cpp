/*
 * Passes writes on to the engine and reads files whole.
 */
#include "devserver/Files.h"

#include "engine/Files.h"

#include <fstream>
#include <sstream>

namespace devserver {

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& text) {
  return engine::writeFileAtomically(path, text);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on text, not badbit on in, so it still gives an empty string.
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace devserver
