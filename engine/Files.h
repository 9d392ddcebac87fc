#pragma once
// The one way every layer replaces a file it owns: writeFileAtomically writes the text to a
// temporary file of its own in the same folder ("<name>.tmp<pid>-<n>-<word>", so writers of
// one file never meet), flushes it to the disk and renames it over the path, so a crash or a
// failed write leaves the previous file whole: a reader sees the old text or the new, never a
// torn one, and the last rename wins. Files are owner-only (0600) from their first byte, and
// folders made by createOwnerOnlyFolders owner-only (0700).
//
// A write killed before its rename leaves its temporary file; removeLeftTemporaries, run at
// start-up over a folder, removes those of processes no longer running.
//
//   if (std::string error = engine::writeFileAtomically(dir / "push-token", token); !error.empty()) ...
//
// Any thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder must exist. Empty once the text is in place; otherwise why not, naming the
// path, and the previous file is untouched.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& path, std::string_view text);

// Puts the file in place only if there is none yet, so of writers racing the first wins: the
// text goes to a temporary file as above and is linked, not renamed, to the path. Empty when
// the text is in place or a file was there already (the caller reads which); otherwise why
// not, and whatever was there is untouched.
[[nodiscard]] std::string writeFileIfAbsent(const std::filesystem::path& path, std::string_view text);

// Makes the folder and any missing parents, each owner-only; folders already there are left
// as they are. Empty, or why a folder could not be made, naming it.
[[nodiscard]] std::string createOwnerOnlyFolders(const std::filesystem::path& folder);

// Whether the name is one of writeFileAtomically's temporary files.
bool isWriteTemporary(const std::filesystem::path& path);

// Removes, anywhere under the folder, the temporary files of writes whose process has ended
// (a write of a live process is left to finish). How many it removed.
size_t removeLeftTemporaries(const std::filesystem::path& folder);

}  // namespace engine
