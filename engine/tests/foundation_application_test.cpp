/*
 * Checks the application settings and the text resource lookup against real files in a temporary
 * folder. Both keep static state, so each fixture puts it back in TearDown and no path into a
 * deleted folder reaches the next test. The two meet in Application::configure, which also sets
 * the root that Resources searches. Tests call configure or setRoot first, then read back through
 * the static getters, and in places change the disk in between to tell stored state from
 * remembered state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "foundation_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Replaces an existing file. The stream is a temporary, so it is closed and flushed by the end of
// the statement and the text can be read back at once.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ApplicationTest : public ::testing::Test {
 protected:
  TempFolder dir;
  // Returns a new value on each call, so a test can alter its copy; fields not named here keep
  // their defaults.
  ApplicationSettings settings() const {
    return {.dataPath = dir.path / "data", .cachePath = dir.path / "cache", .streamingPath = dir.path / "streaming",
            .resourcesPath = dir.path / "resources"};
  }
  void TearDown() override { Application::reset(); }
};

TEST_F(ApplicationTest, ConfigureCreatesTheFoldersAndStoresThemWithoutATrailingSeparator) {
  ApplicationSettings s = settings();
  // On a path, += appends the characters as they are, while /= would treat them as a path
  // component. One and two trailing separators must both be stripped.
  s.dataPath += "/";
  s.cachePath += "//";
  s.version = "2.3.1";
  Application::configure(s);

  EXPECT_EQ(Application::persistentDataPath(), (dir.path / "data").string());
  EXPECT_EQ(Application::temporaryCachePath(), (dir.path / "cache").string());
  EXPECT_EQ(Application::streamingAssetsPath(), (dir.path / "streaming").string());
  EXPECT_TRUE(fs::is_directory(dir.path / "data"));
  EXPECT_TRUE(fs::is_directory(dir.path / "cache"));
  EXPECT_EQ(Resources::root(), dir.path / "resources");
  EXPECT_EQ(Application::version(), "2.3.1");
}

TEST_F(ApplicationTest, TheDeviceIdIsKeptBesideTheDataFolderAndStableAcrossConfigures) {
  Application::configure(settings());
  std::string first = Application::deviceUniqueIdentifier();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Masking with perms::all leaves the nine read, write and execute bits; of those, only the
  // owner's read and write may be set.
  EXPECT_EQ(fs::status(dir.path / "data.device-id").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // The reset drops what is held in memory, so an equal id afterwards must have come from the
  // file.
  Application::reset();  // as a new run would start
  Application::configure(settings());
  EXPECT_EQ(Application::deviceUniqueIdentifier(), first);

  // Clearing the data folder's contents is not a new device.
  fs::remove_all(dir.path / "data");
  Application::configure(settings());
  EXPECT_EQ(Application::deviceUniqueIdentifier(), first);

  // The id file takes its name from the data folder, so another folder beside it gets another id.
  ApplicationSettings other = settings();
  other.dataPath = dir.path / "other-data";
  Application::configure(other);
  EXPECT_NE(Application::deviceUniqueIdentifier(), first);
}

TEST_F(ApplicationTest, ABrokenDeviceIdFileIsReplacedByAGoodOne) {
  Application::configure(settings());
  // The id is first asked for after the file has been spoilt, and again after a second configure.
  // The test thus needs a valid id that also lasts beyond the first answer.
  write(dir.path / "data.device-id", "not an id");
  std::string id = Application::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  Application::configure(settings());
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, RecordsQuitAndOpenedAddressesAndHoldsScreenValues) {
  EXPECT_FALSE(Application::isQuitting());
  // Quitting only sets a flag, and opening an address only adds it to a list; the process carries
  // on with the checks below.
  Application::quit();
  EXPECT_TRUE(Application::isQuitting());

  Application::openURL("https://example.com/terms");
  EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://example.com/terms"}));

  Application::setScreenSize(2340, 1080);
  Application::setOrientation(ScreenOrientation::LandscapeLeft);
  Application::setSleepTimeout(SleepTimeout::NeverSleep);
  Application::setTargetFrameRate(45);
  EXPECT_EQ(Application::screenWidth(), 2340);
  EXPECT_EQ(Application::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(Application::targetFrameRate(), 45);

  // The value is set on another thread, and the join makes sure that write has finished before the
  // read.
  std::thread([] { Application::setInternetReachability(Reachability::NotReachable); }).join();
  EXPECT_EQ(Application::internetReachability(), Reachability::NotReachable);

  // The reset has to restore the defaults, not merely clear the fields: the screen returns to 1080
  // by 1920 and the frame rate to 60.
  Application::reset();
  EXPECT_FALSE(Application::isQuitting());
  EXPECT_TRUE(Application::openedURLs().empty());
  EXPECT_EQ(Application::screenWidth(), 1080);
  EXPECT_EQ(Application::screenHeight(), 1920);
  EXPECT_EQ(Application::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Application::internetReachability(), Reachability::ViaLocalNetwork);
  EXPECT_EQ(Application::persistentDataPath(), "");
  EXPECT_EQ(Application::platform(), "Linux");
}

class ResourcesTest : public ::testing::Test {
 protected:
  TempFolder dir;
  fs::path root() const { return dir.path / "resources"; }
  // secret.txt lies one level above the root, where "../secret" would lead if the lookup followed
  // it. Plain exists with and without an extension to show which one is preferred.
  void SetUp() override {
    write(root() / "Configs/GameItems.json", R"({"items":[]})");
    write(root() / "Texts/Welcome.txt", "hello");
    write(root() / "Data/Board.bytes", "\x01\x02");
    write(root() / "Plain", "as named");
    write(root() / "Plain.json", "not this one");
    write(root() / "Empty.txt", "");
    write(dir.path / "secret.txt", "outside the resources");
    Resources::setRoot(root());
  }
  void TearDown() override { Resources::setRoot({}); }
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtension) {
  struct Case {
    const char* path;
    // No value means "no such resource". An empty file gives that too, not an empty string.
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"Configs/GameItems", R"({"items":[]})"},
      {"Configs\\GameItems", R"({"items":[]})"},  // a backslash reads as "/"
      {"Texts/Welcome", "hello"},
      {"Data/Board", "\x01\x02"},
      {"Plain", "as named"},  // the name as given comes before the extensions
      {"Configs/Missing", std::nullopt},
      {"Empty", std::nullopt},
      {"Configs", std::nullopt},  // a folder is not a resource
      {"../secret", std::nullopt},
      {"Texts/../../secret", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::loadText(c.path), c.text) << c.path;
  // Joining an absolute path to the root with "/" discards the root, so such a path has to be
  // refused. The extension is left off, as a caller would leave it off.
  EXPECT_EQ(Resources::loadText((dir.path / "secret").string()), std::nullopt) << "absolute path";
}

TEST_F(ResourcesTest, ARetryAfterAMissFindsTheResourceOnceItIsThere) {
  // The miss must not be remembered, or the file written next would stay hidden.
  EXPECT_EQ(Resources::loadText("Later/Config"), std::nullopt);
  write(root() / "Later/Config.json", "{}");
  EXPECT_EQ(Resources::loadText("Later/Config"), "{}");
}

}  // namespace
}  // namespace engine
