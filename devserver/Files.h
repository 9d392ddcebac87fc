#pragma once
// Small file helpers for the stand-in's certificates and port file.
//
// Every write is the engine's one writer (engine/Files.h): a temporary file in the same folder,
// owner-only from its first byte, renamed into place, so a reader waiting for the file never
// sees it half written and nobody else can read a key, not even briefly.

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

// Empty on success, otherwise why the file could not be written.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& path, const std::string& text);

// The whole file, or none when it is missing or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace devserver
