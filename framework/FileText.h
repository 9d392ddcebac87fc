#pragma once
// Whole-file text reads and the one way this app replaces a file it reads back.
//
// WriteTextFileAtomically and CreateOwnerOnlyFolders are the engine's one writer
// (engine/Files.h) raising std::runtime_error where it answers why: a crash or a failed write
// leaves the previous file whole, files are owner-only (0600) and folders made owner-only (0700).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vintor {

// nullopt when no file is there (a folder is not a file). A UTF-8 byte-order mark is
// dropped. A file that is there but cannot be read raises std::runtime_error.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// The folder must exist. Raises std::runtime_error naming the path when the text could not
// be put in place; the previous file is then untouched. Any thread.
void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

// Makes the folder and any missing parents, each owner-only; folders already there are left
// as they are. Raises std::runtime_error naming the folder when one cannot be made.
void CreateOwnerOnlyFolders(const std::filesystem::path& folder);

// Whether the path, once "." and ".." are resolved, names something inside the folder (the
// folder itself is not inside). Text only: links are not followed. An empty folder holds
// nothing.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace vintor
