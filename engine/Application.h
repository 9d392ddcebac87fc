#pragma once
// Process-wide facts and switches of the running app: its folders, reachability, platform,
// version, quit and URL requests, and the screen values a headless app holds as plain values.
//
// Guarantees: folder paths carry no trailing separator (callers join with "/name"); the
// folders exist once configure() returns; deviceUniqueIdentifier() is made once per data
// folder and read back from a file beside it, so it is the same across runs and configures.
// Main thread unless noted; reachability may be read and set from any thread.
//
//   engine::Application::configure({.dataPath = dir / "data", .cachePath = dir / "cache"});
//   std::string file = engine::Application::persistentDataPath() + "/device.json";
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Values of Application::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct ApplicationSettings {
  std::filesystem::path dataPath = {}, cachePath = {}, streamingPath = {}, resourcesPath = {};
  std::string platform = "Linux", version = "1.0.0", identifier = "com.quenbrook.jollivo";
  // Device facts; empty ones are read from the system (see the accessors).
  std::string deviceModel = {}, deviceName = {}, systemLanguage = {};
  // What an advertising-id request answers; empty: the one kept beside the data folder.
  std::string advertisingId = {};
};

class Application {
 public:
  // Creates the folders that are given (an empty path stays unset), stores them without a
  // trailing separator and points Resources at resourcesPath. A folder that cannot be
  // created is logged; its path is still stored, so later writes fail loudly, not elsewhere.
  static void configure(const ApplicationSettings& settings);

  // Any thread.
  static std::string persistentDataPath();
  static std::string temporaryCachePath();
  static std::string streamingAssetsPath();

  // Any thread. ViaLocalNetwork until set.
  static Reachability internetReachability();
  static void setInternetReachability(Reachability reachability);

  static std::string platform();
  static std::string version();
  static std::string identifier();

  // Recorded only; the frame loop sees isQuitting() at the end of the frame, runs the quit
  // hooks and stops.
  static void quit();
  static bool isQuitting();

  // A headless app opens nothing: the address is recorded for tests and logs.
  static void openURL(std::string url);
  static const std::vector<std::string>& openedURLs();

  static int targetFrameRate();  // 60 until set
  static void setTargetFrameRate(int framesPerSecond);

  static int screenWidth();
  static int screenHeight();
  static void setScreenSize(int width, int height);

  // The part of the screen clear of notches and rounded corners, in pixels from the bottom
  // left: the whole screen until set (a new screen size resets it to the whole screen).
  static Rect safeArea();
  static void setSafeArea(Rect area);
  // The height in pixels of the on-screen keyboard, 0 while it is hidden.
  static int keyboardHeight();
  static void setKeyboardHeight(int height);
  // A focused text input asks for the on-screen keyboard here; the platform layer wires the
  // handler (the Android keyboard plug-in) and answers with setKeyboardHeight. Without a
  // handler the request is only recorded: keyboardRequested() is the last one made.
  using KeyboardHandler = std::function<void(bool visible)>;
  static void setKeyboardHandler(KeyboardHandler handler);
  static void requestKeyboard(bool visible);
  static bool keyboardRequested();

  static int sleepTimeout();  // SleepTimeout::SystemSetting until set
  static void setSleepTimeout(int timeout);

  static ScreenOrientation orientation();  // Portrait until set
  static void setOrientation(ScreenOrientation orientation);

  // 32 lower-case hex digits. Kept in "<data folder>.device-id" beside the data folder, so
  // wiping the folder's contents does not change the device. Without a data folder the id
  // lives only as long as the process.
  static std::string deviceUniqueIdentifier();

  // Device facts, from the settings when given, else from the system: the machine type
  // (uname), the host name, "Linux" and the kernel release, the English name of the
  // language of LC_ALL/LC_MESSAGES/LANG ("English"; "Unknown" for one without a name
  // here), the total memory in megabytes. A headless device has no graphics memory (0).
  // Any thread.
  static std::string deviceModel();
  static std::string deviceName();
  static std::string operatingSystem();
  static std::string systemLanguage();
  static int systemMemorySize();
  static int graphicsMemorySize();

  // Asks for the advertising id; the callback runs on the main thread in a later frame than
  // the request (in the main-thread queue's turn), once per request. The id in the settings
  // when given, else one made once and kept in "<data folder>.advertising-id" (a UUID), so it
  // is the same across runs. With neither it answers an empty id, tracking off and an error
  // text.
  using AdvertisingIdCallback = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  static void requestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

  // Tests: every value back to its default and no folders set.
  static void reset();
};

}  // namespace engine
