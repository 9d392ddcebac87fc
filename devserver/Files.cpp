#include "devserver/Files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace devserver {

std::string writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                                std::filesystem::perms permissions) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::remove(temporary, error);
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return "could not create " + temporary.string();
  std::filesystem::permissions(temporary, permissions, error);
  if (error) return "could not set the permissions of " + temporary.string() + ": " + error.message();
  out << text;
  out.close();
  if (!out) return "could not write " + temporary.string();
  std::filesystem::rename(temporary, path, error);
  if (error) return "could not move " + temporary.string() + " to " + path.string() + ": " + error.message();
  return {};
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace devserver
