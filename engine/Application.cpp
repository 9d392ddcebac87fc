#include "engine/Application.h"

#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct State {
  std::string dataPath, cachePath, streamingPath;
  std::string platform = "Linux", version = "1.0.0", identifier = "com.quenbrook.jollivo";
  bool quitting = false;
  std::vector<std::string> openedURLs;
  int targetFrameRate = 60;
  int screenWidth = 1080, screenHeight = 1920;
  int sleepTimeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  std::string deviceId;  // cached after the first read; empty = not read yet
};

std::mutex mutex;  // folder strings are read from worker threads too
State state;
std::atomic<Reachability> reachability{Reachability::ViaLocalNetwork};

std::string withoutTrailingSeparator(const fs::path& path) {
  std::string s = path.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string prepareFolder(const fs::path& path) {
  if (path.empty()) return {};
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) logError("cannot create folder " + path.string() + ": " + ec.message());
  return withoutTrailingSeparator(path);
}

bool isDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

// From the OS's entropy, never from the engine's Random: a seeded game must draw the same
// numbers whether or not this is the device's first run.
std::string makeDeviceId() {
  std::random_device entropy;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 8; ++i) {
    unsigned word = entropy();
    for (int k = 0; k < 4; ++k) out << ((word >> (28 - 4 * k)) & 0xF);
  }
  return out.str();
}

std::string readDeviceId(const fs::path& file) {
  std::ifstream in(file);
  std::string id;
  in >> id;
  return isDeviceId(id) ? id : std::string();
}

// Written to a temporary file and linked into place, so a torn write never leaves a broken
// id and two processes starting at once agree on the first one written.
std::string storeDeviceId(const fs::path& file) {
  std::string id = makeDeviceId();
  fs::path temp = file;
  temp += ".tmp" + makeDeviceId().substr(0, 8);
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) {
      logError("cannot write the device id beside " + file.parent_path().string());
      std::error_code ignored;
      fs::remove(temp, ignored);
      return id;
    }
  }
  std::error_code ec;
  fs::create_hard_link(temp, file, ec);
  if (ec) {
    std::string existing = readDeviceId(file);
    if (!existing.empty()) {
      id = existing;
    } else {
      // A broken old file, or a file system without hard links: replace it whole.
      fs::rename(temp, file, ec);
      if (ec) logError("cannot store the device id in " + file.string() + ": " + ec.message());
    }
  }
  std::error_code ignored;
  fs::remove(temp, ignored);
  return id;
}

}  // namespace

void Application::configure(const ApplicationSettings& settings) {
  std::string data = prepareFolder(settings.dataPath);
  std::string cache = prepareFolder(settings.cachePath);
  std::string streaming = prepareFolder(settings.streamingPath);
  {
    std::lock_guard lock(mutex);
    state.dataPath = data;
    state.cachePath = cache;
    state.streamingPath = streaming;
    state.platform = settings.platform;
    state.version = settings.version;
    state.identifier = settings.identifier;
    state.deviceId.clear();  // belongs to the data folder, which may have changed
  }
  Resources::setRoot(settings.resourcesPath);
}

std::string Application::persistentDataPath() {
  std::lock_guard lock(mutex);
  return state.dataPath;
}

std::string Application::temporaryCachePath() {
  std::lock_guard lock(mutex);
  return state.cachePath;
}

std::string Application::streamingAssetsPath() {
  std::lock_guard lock(mutex);
  return state.streamingPath;
}

Reachability Application::internetReachability() { return reachability.load(); }
void Application::setInternetReachability(Reachability r) { reachability.store(r); }

std::string Application::platform() {
  std::lock_guard lock(mutex);
  return state.platform;
}

std::string Application::version() {
  std::lock_guard lock(mutex);
  return state.version;
}

std::string Application::identifier() {
  std::lock_guard lock(mutex);
  return state.identifier;
}

void Application::quit() {
  std::lock_guard lock(mutex);
  state.quitting = true;
}

bool Application::isQuitting() {
  std::lock_guard lock(mutex);
  return state.quitting;
}

void Application::openURL(std::string url) {
  std::lock_guard lock(mutex);
  state.openedURLs.push_back(std::move(url));
}

const std::vector<std::string>& Application::openedURLs() { return state.openedURLs; }

int Application::targetFrameRate() { return state.targetFrameRate; }
void Application::setTargetFrameRate(int fps) { state.targetFrameRate = fps; }

int Application::screenWidth() { return state.screenWidth; }
int Application::screenHeight() { return state.screenHeight; }
void Application::setScreenSize(int width, int height) {
  state.screenWidth = width;
  state.screenHeight = height;
}

int Application::sleepTimeout() { return state.sleepTimeout; }
void Application::setSleepTimeout(int timeout) { state.sleepTimeout = timeout; }

ScreenOrientation Application::orientation() { return state.orientation; }
void Application::setOrientation(ScreenOrientation o) { state.orientation = o; }

std::string Application::deviceUniqueIdentifier() {
  std::lock_guard lock(mutex);
  if (!state.deviceId.empty()) return state.deviceId;
  if (state.dataPath.empty()) {
    state.deviceId = makeDeviceId();
    return state.deviceId;
  }
  fs::path file = state.dataPath + ".device-id";
  state.deviceId = readDeviceId(file);
  if (state.deviceId.empty()) state.deviceId = storeDeviceId(file);
  return state.deviceId;
}

void Application::reset() {
  {
    std::lock_guard lock(mutex);
    state = State{};
  }
  reachability.store(Reachability::ViaLocalNetwork);
  Resources::setRoot({});
}

}  // namespace engine
