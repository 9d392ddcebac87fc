/*
 * Keeps the process-wide facts the engine reports about its host: folders, app identity, screen,
 * keyboard, device and advertising ids. They live in one State value, with reachability in an
 * atomic beside it; configure() fills the folders and identity from the settings, and reset() puts
 * the defaults back. Device model, name and language come from the settings when given there,
 * otherwise from the system. The generated ids are made on first request, stored in files beside
 * the data folder and cached until configure() or reset() clears them. The advertising id is
 * answered through the main thread queue, in a later frame than the request.
 */
#include "engine/Application.h"

#include <optional>

#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "engine/DrawChanges.h"
#include "engine/ExitStatus.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Threads.h"
#include "engine/Time.h"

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
  std::optional<Rect> safeArea;  // none: the whole screen
  int keyboardHeight = 0;
  bool keyboardRequested = false;
  Application::KeyboardHandler keyboardHandler;
  int sleepTimeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  std::string deviceId;  // cached after the first read; empty = not read yet
  std::string keptAdvertisingId;  // the same for the advertising id kept beside the data folder
  std::string deviceModel, deviceName, systemLanguage, advertisingId;  // from the settings
};

std::mutex mutex;  // folder strings are read from worker threads too
State state;
// Atomic and outside State, so it is read without the mutex; reset() has to restore it separately.
std::atomic<Reachability> reachability{Reachability::ViaLocalNetwork};

// keptId() appends its suffix straight to the data path, so a trailing slash would put the id file
// inside the folder: "/srv/app/" becomes "/srv/app", which gives "/srv/app.device-id". A lone "/"
// is kept.
std::string withoutTrailingSeparator(const fs::path& path) {
  std::string s = path.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The folders that the app makes for its data are its own: owner-only. A folder that is
// already there keeps its mode.
void createOwnerOnly(const fs::path& path, std::error_code& ec) {
  // The lookup gets its own error code: a path that does not exist yet is expected here and must
  // not look like a failure in `ec`.
  std::error_code absent;
  if (fs::is_directory(path, absent)) return;
  fs::path parent = path.parent_path();
  // Parents come first, since create_directory makes only the last component. The recursion ends
  // at an existing folder, at an empty parent (a relative path) or at the root, which is its own
  // parent.
  if (!parent.empty() && parent != path) createOwnerOnly(parent, ec);
  if (ec) return;
  // create_directory returns false when the folder has appeared in the meantime, so only a folder
  // made by this call has its mode set.
  if (fs::create_directory(path, ec)) fs::permissions(path, fs::perms::owner_all, ec);
}

// An empty path means no folder and stays empty. A failed creation is logged and the path is
// returned all the same, so configure() carries on.
std::string prepareFolder(const fs::path& path) {
  if (path.empty()) return {};
  std::error_code ec;
  createOwnerOnly(path, ec);
  if (ec) logError("cannot create folder " + path.string() + ": " + ec.message());
  return withoutTrailingSeparator(path);
}

// Accepts exactly the form makeDeviceId() writes, 32 lowercase hex digits, so a truncated or
// edited file counts as having no id.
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
    // Takes the top four hex digits of the word, so eight words give the 32 digits isDeviceId()
    // requires: 0x1a2b3c4d adds "1a2b". Writing digit by digit keeps leading zeros.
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

// Linked into place, so a torn write never leaves a broken id and two processes starting at
// once agree on the first one written.
std::string storeDeviceId(const fs::path& file) {
  std::string id = makeDeviceId();
  const std::string text = id + '\n';
  // The file is read back because another process may have stored its own id there; content that
  // fails isDeviceId() falls through to the replacement below.
  if (engine::writeFileIfAbsent(file, text).empty())
    if (std::string stored = readDeviceId(file); !stored.empty()) return stored;
  // A broken old file, or a file system without hard links: replace it whole.
  if (std::string why = engine::writeFileAtomically(file, text); !why.empty())
    logError("cannot store the device id: " + why);
  return id;
}

// The lock covers only the look at the configured field and is released before fromSystem() runs.
// The system's answer is not stored, so it is asked for again on the next call.
std::string setOr(std::string State::*field, std::string (*fromSystem)()) {
  {
    std::lock_guard lock(mutex);
    if (!(state.*field).empty()) return state.*field;
  }
  return fromSystem();
}

std::string machineType() {
  utsname names{};
  return ::uname(&names) == 0 ? names.machine : "unknown";
}

std::string hostName() {
  // Zeroed and offered one byte short, so the name stays terminated even if it fills the buffer.
  char name[256] = {};
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "localhost";
}

// The names of the platform's language list, by ISO 639-1 code.
std::string languageFromLocale() {
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
      {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
      {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
      {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},
      {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"hi", "Hindi"},
  };
  const char* locale = nullptr;
  // The first variable that is set and not empty wins, so LC_ALL overrides LC_MESSAGES, which
  // overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" gives "pt", then "Portuguese".
  // "C.UTF-8" gives "C" and, like no variable at all, ends as "English"; a code missing from the
  // table gives "Unknown".
  std::string code = locale ? std::string(locale).substr(0, std::string(locale).find_first_of("_.@")) : "C";
  if (code == "C" || code == "POSIX") return "English";
  auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

// A real platform answers from its own thread after a while; the answer must never come
// inside the frame that asked, so it goes back on the queue until a later frame (any other
// frame is later: an engine made afresh counts its frames from the start again).
void answerAdvertisingId(int64_t askedIn, std::string id, Application::AdvertisingIdCallback callback) {
  mainThreadQueue().post([askedIn, id = std::move(id), callback = std::move(callback)]() mutable {
    if (Time::frameCount() == askedIn) {
      answerAdvertisingId(askedIn, std::move(id), std::move(callback));
    } else if (id.empty()) {
      // The id is empty when the settings name none and there is no data folder to keep one
      // beside.
      callback("", false, "advertising id not available on this device");
    } else {
      callback(id, true, "");
    }
  });
}

// The id kept in "<data folder><suffix>", made on first use; under the lock.
std::string keptId(std::string& cached, const char* suffix) {
  if (!cached.empty()) return cached;
  // With nowhere to store it, the id lasts only as long as the cache.
  if (state.dataPath.empty()) {
    cached = makeDeviceId();
    return cached;
  }
  fs::path file = state.dataPath + suffix;
  cached = readDeviceId(file);
  if (cached.empty()) cached = storeDeviceId(file);
  return cached;
}

// An advertising id reads as a UUID: 8-4-4-4-12 hex digits.
std::string asUuid(const std::string& hex) {
  // Needs the full 32 digits, as substr throws when its start lies past the end.
  // "0123456789abcdef0123456789abcdef" becomes "01234567-89ab-cdef-0123-456789abcdef".
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace

void Application::configure(const ApplicationSettings& settings) {
  // The folders are made before the lock is taken, so slow file work does not hold up threads
  // reading paths.
  std::string data = prepareFolder(settings.dataPath);
  std::string cache = prepareFolder(settings.cachePath);
  std::string streaming = prepareFolder(settings.streamingPath);
  {
    // One hold of the lock changes the data path and clears the ids cached for the old one, so no
    // caller gets an old id with the new folder. Screen, keyboard and quitting state are left as
    // they were.
    std::lock_guard lock(mutex);
    state.dataPath = data;
    state.cachePath = cache;
    state.streamingPath = streaming;
    state.platform = settings.platform;
    state.version = settings.version;
    state.identifier = settings.identifier;
    state.deviceModel = settings.deviceModel;
    state.deviceName = settings.deviceName;
    state.systemLanguage = settings.systemLanguage;
    state.advertisingId = settings.advertisingId;
    state.deviceId.clear();  // belongs to the data folder, which may have changed
    state.keptAdvertisingId.clear();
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

// Only raises the flag that isQuitting() reports; it stays up until reset().
void Application::quit() {
  std::lock_guard lock(mutex);
  state.quitting = true;
}

bool Application::isQuitting() {
  std::lock_guard lock(mutex);
  return state.quitting;
}

// The URL is only recorded, in call order; nothing is opened here.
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
  // Compared before the new size is stored, so setting the same size again marks no change.
  if (width != state.screenWidth || height != state.screenHeight) DrawChanges::mark();
  state.screenWidth = width;
  state.screenHeight = height;
  // Dropped even when the size is unchanged, so a custom safe area has to be set after the screen
  // size.
  state.safeArea.reset();
}

int Application::sleepTimeout() { return state.sleepTimeout; }
void Application::setSleepTimeout(int timeout) { state.sleepTimeout = timeout; }

Rect Application::safeArea() {
  // The fallback is worked out on each call and so follows the current size: {0, 0, 1080, 1920} by
  // default.
  return state.safeArea.value_or(Rect{0, 0, float(state.screenWidth), float(state.screenHeight)});
}
void Application::setSafeArea(Rect area) { state.safeArea = area; }
int Application::keyboardHeight() { return state.keyboardHeight; }
void Application::setKeyboardHeight(int height) { state.keyboardHeight = height < 0 ? 0 : height; }
void Application::setKeyboardHandler(KeyboardHandler handler) { state.keyboardHandler = std::move(handler); }
void Application::requestKeyboard(bool visible) {
  state.keyboardRequested = visible;
  // The flag is already set when the handler runs, so keyboardRequested() agrees with it. Calling
  // a copy lets the handler replace itself through setKeyboardHandler().
  if (KeyboardHandler handler = state.keyboardHandler) handler(visible);
}
bool Application::keyboardRequested() { return state.keyboardRequested; }

ScreenOrientation Application::orientation() { return state.orientation; }
void Application::setOrientation(ScreenOrientation o) { state.orientation = o; }

std::string Application::deviceUniqueIdentifier() {
  // Held across keptId(), which reads the data path and fills the cache. The mutex is not
  // recursive, so nothing called from there may use a getter that locks it.
  std::lock_guard lock(mutex);
  return keptId(state.deviceId, ".device-id");
}

std::string Application::deviceModel() { return setOr(&State::deviceModel, machineType); }
std::string Application::deviceName() { return setOr(&State::deviceName, hostName); }
std::string Application::systemLanguage() { return setOr(&State::systemLanguage, languageFromLocale); }

std::string Application::operatingSystem() {
  utsname names{};
  return ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
}

int Application::systemMemorySize() {
  struct sysinfo info{};
  if (::sysinfo(&info) != 0) return 0;
  // totalram counts blocks of mem_unit bytes; widening first keeps the product from overflowing 32
  // bits. 2097152 blocks of 4096 bytes give 8192 MiB.
  return int(uint64_t(info.totalram) * info.mem_unit / (1024 * 1024));
}

int Application::graphicsMemorySize() { return 0; }

void Application::requestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
  if (!callback) return;
  std::string id;
  {
    std::lock_guard lock(mutex);
    id = state.advertisingId;
    // An id from the settings is passed on unchanged. The kept one is stored as plain digits and
    // gets its dashes only here, since isDeviceId() would reject a dashed file.
    if (id.empty() && !state.dataPath.empty()) id = asUuid(keptId(state.keptAdvertisingId, ".advertising-id"));
  }
  answerAdvertisingId(Time::frameCount(), std::move(id), std::move(callback));
}

void Application::reset() {
  {
    std::lock_guard lock(mutex);
    // Also drops the keyboard handler, the opened URLs and the cached ids. The id files stay on
    // disk, so configuring the same data folder again brings back the same ids.
    state = State{};
  }
  reachability.store(Reachability::ViaLocalNetwork);
  resetExitStatus();
  Resources::setRoot({});
}

}  // namespace engine
