#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace app {
namespace {

TEST(AppWindow, WithoutADisplayTheAppStopsAndSaysSo) {
  std::random_device entropy;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("jollivo-window-test-" + std::to_string(entropy()));
  // SDL's dummy driver shows nothing, as a machine without a display.
  const std::string command = "SDL_VIDEODRIVER=dummy '" + std::string(JOLLIVO_APP_BINARY) + "' --window --data-dir '" +
                              data.string() + "' --seconds 1 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  std::filesystem::remove_all(data.string() + "-cache", ignored);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(output.find("jollivo: no display for --window"), std::string::npos) << output;
}

}  // namespace
}  // namespace app
