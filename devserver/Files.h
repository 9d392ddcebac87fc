#pragma once
// Small file helpers for the stand-in's certificates and port file.
//
// Every write goes to a temporary file in the same folder and is renamed into place, so a
// reader waiting for the file never sees it half written.

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

// Empty on success, otherwise why the file could not be written. `permissions` applies
// before any content is written, so a key is never readable by others, not even briefly.
[[nodiscard]] std::string writeFileAtomically(
    const std::filesystem::path& path, const std::string& text,
    std::filesystem::perms permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read);

// The whole file, or none when it is missing or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace devserver
