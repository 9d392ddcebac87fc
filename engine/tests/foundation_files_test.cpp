/*
 * Checks owner-only folders, atomic writes, first-write-wins files and the removal of leftover
 * temporaries on a real file system. The functions that create or write answer with a string:
 * empty means success, anything else is the reason for failure. The helpers look at the disk
 * directly, so results are judged by modes, contents and remaining files.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Files.h"
#include "foundation_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the test is marked failed and the result is 0 from the zeroed struct.
unsigned modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A file that cannot be opened reads as an empty string.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t temporariesIn(const fs::path& folder) {
  size_t found = 0;
  // The bool counts as 0 or 1, and subfolders are searched too.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) found += isWriteTemporary(entry.path());
  return found;
}

// A process id that is certainly not running: a child that has ended and been reaped.
pid_t endedProcess() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers copied from the parent. The wait then matters
  // because an ended child keeps its process id until it is reaped.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(Files, FoldersAndFilesAreOwnerOnlyWhateverTheMaskAndAReplacementLeavesNoTemporary) {
  TempFolder dir;
  // With no mask bits, a mode shows up just as it was requested, so 0700 and 0600 must come from
  // the code itself. The mask belongs to the whole process and is put back before the checks.
  const mode_t mask = ::umask(0);  // the most open mask: nothing may come from it
  const fs::path folder = dir.path / "a" / "b";
  EXPECT_EQ(createOwnerOnlyFolders(folder), "");
  EXPECT_EQ(writeFileAtomically(folder / "f", "one"), "");
  EXPECT_EQ(writeFileAtomically(folder / "f", "two"), "");
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.path / "a"), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(folder / "f"), 0600u);
  EXPECT_EQ(read(folder / "f"), "two");
  EXPECT_EQ(temporariesIn(dir.path), 0u);
}

TEST(Files, AWriteThatCannotHappenSaysWhyAndLeavesThePreviousFile) {
  TempFolder dir;
  EXPECT_EQ(writeFileAtomically(dir.path / "kept", "old"), "");
  fs::create_directory(dir.path / "kept.d");
  const std::string error = writeFileAtomically(dir.path / "missing" / "f", "x");
  // The reason has to name the folder that is missing.
  EXPECT_NE(error.find((dir.path / "missing").string()), std::string::npos) << error;
  EXPECT_NE(writeFileAtomically(dir.path / "kept.d", "x"), "");  // a folder is not replaced
  EXPECT_EQ(read(dir.path / "kept"), "old");
  EXPECT_EQ(temporariesIn(dir.path), 0u);
  std::ofstream(dir.path / "file") << "x";
  // A regular file stands where a parent folder is needed.
  EXPECT_NE(createOwnerOnlyFolders(dir.path / "file" / "sub"), "");
}

TEST(Files, AWriteIfAbsentKeepsTheFirstFileOwnerOnlyAndLeavesNoTemporary) {
  TempFolder dir;
  const mode_t mask = ::umask(0);
  EXPECT_EQ(writeFileIfAbsent(dir.path / "id", "first"), "");
  // A file that is already there counts as success, so the caller cannot tell from the result
  // whose text was kept.
  EXPECT_EQ(writeFileIfAbsent(dir.path / "id", "second"), "");  // there already: kept
  ::umask(mask);
  EXPECT_EQ(read(dir.path / "id"), "first");
  EXPECT_EQ(modeOf(dir.path / "id"), 0600u);
  EXPECT_NE(writeFileIfAbsent(dir.path / "missing" / "id", "x"), "");
  EXPECT_EQ(temporariesIn(dir.path), 0u);
}

TEST(Files, TemporariesOfEndedWritesGoAtTheNextStartAndThoseOfALiveWriterStay) {
  TempFolder dir;
  fs::create_directories(dir.path / "Profile");
  // The parent process serves as the live writer, as it is running while the test does.
  const std::string ended = std::to_string(endedProcess()), live = std::to_string(::getppid());
  // The digits after ".tmp" are the writer's process id, which decides whether the file is left
  // over. This one lies in a subfolder, so the search must go deeper than the top level.
  const fs::path leftByEnded = dir.path / "Profile" / ("p.png.tmp" + ended + "-3-0a1b2c3d");
  const fs::path beingWritten = dir.path / ("push-token.tmp" + live + "-0-deadbeef");
  for (const fs::path& file : {leftByEnded, beingWritten, dir.path / "notes.tmp", dir.path / "push-token"})
    std::ofstream(file) << "x";
  EXPECT_EQ(removeLeftTemporaries(dir.path), 1u);
  EXPECT_FALSE(fs::exists(leftByEnded));
  EXPECT_TRUE(fs::exists(beingWritten));
  EXPECT_TRUE(fs::exists(dir.path / "notes.tmp"));  // not a name of the writer's
  EXPECT_TRUE(fs::exists(dir.path / "push-token"));
  // A folder that does not exist is no error; nothing is removed.
  EXPECT_EQ(removeLeftTemporaries(dir.path / "none"), 0u);
}

}  // namespace
}  // namespace engine
