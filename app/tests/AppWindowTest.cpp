/*
 * Runs the built app as a child process with a window and checks its exit code and printed text
 * under two SDL video drivers. runWindowed builds the shell command, reads the output until the
 * child closes it and returns both results in a Ran.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "devserver/programs/BuiltPrograms.h"

namespace app {
namespace {

struct Ran {
  // Stays -1 if the pipe cannot be opened or the shell does not exit normally, so it matches
  // neither code the tests expect.
  int exitCode = -1;
  std::string output;
};

// The shipped binary with a window, under `environment` (variable assignments), for a second.
Ran runWindowed(const std::string& environment, const std::string& flags) {
  std::random_device entropy;
  // The random suffix keeps runs at the same time out of each other's folders.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("jollivo-window-test-" + std::to_string(entropy()));
  // 2>&1 is needed because popen captures standard output only.
  const std::string command = environment + " '" + devserver::testing::appBinary().string() + "' --window " + flags +
                              " --data-dir '" + data.string() + "' --seconds 1 2>&1";
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.output.append(buffer, n);
  const int status = pclose(pipe);
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  // The app derives its cache folder from --data-dir by adding "-cache", so it lies outside the
  // folder removed above.
  std::filesystem::remove_all(data.string() + "-cache", ignored);
  if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
  return ran;
}

TEST(AppWindow, WithoutADisplayTheAppStopsAndSaysSo) {
  // SDL's dummy driver shows nothing, as a machine without a display.
  const Ran ran = runWindowed("SDL_VIDEODRIVER=dummy", "");
  EXPECT_EQ(ran.exitCode, 2);
  EXPECT_NE(ran.output.find("jollivo: no display for --window"), std::string::npos) << ran.output;
}

TEST(AppWindow, AWindowOfTheAskedSizeShowsTheWholeScreenAndRunsItsFrames) {
  // SDL's offscreen driver keeps the window in memory.
  const Ran ran = runWindowed("SDL_VIDEODRIVER=offscreen", "--window-size 1280x800");
  EXPECT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_NE(ran.output.find("jollivo: a window of 1280 x 800 shows the 1080 x 1920 screen"), std::string::npos)
      << ran.output;
}

}  // namespace
}  // namespace app
