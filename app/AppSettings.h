#pragma once
// The settings the headless app boots with. Each comes from its command-line flag, else
// from its environment variable, else from its default:
//
//   --data-dir DIR        JOLLIVO_DATA_DIR        ~/.local/share/jollivo (./jollivo-data without HOME)
//   --cache-dir DIR       JOLLIVO_CACHE_DIR       <data dir>-cache
//   --resources-dir DIR   JOLLIVO_RESOURCES_DIR   the resources folder shipped with the app
//   --backend-host HOST   JOLLIVO_BACKEND_HOST    127.0.0.1
//   --backend-port PORT   JOLLIVO_BACKEND_PORT    5001
//   --ca-file FILE        JOLLIVO_CA_FILE         none: the system's trusted roots
//   --content-host URL    JOLLIVO_CONTENT_HOST    https://cdn.quenbrook.com (https://host[:port])
//   --seconds N           JOLLIVO_SECONDS         0: run until the app quits
//   --window              JOLLIVO_WINDOW (1/0)    off: draw offscreen, open no window
//   --capture DIR         JOLLIVO_CAPTURE_DIR     none: write no screen captures
//
// A bad value is an error naming the flag or variable; nothing is guessed.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "shell/util/QBConstants.h"

namespace app {

struct AppSettings {
  std::filesystem::path dataDir;
  std::filesystem::path cacheDir;
  std::filesystem::path resourcesDir;
  std::string backendHost = "127.0.0.1";
  int backendPort = 5001;
  std::filesystem::path caFile;
  std::string contentHost = quenbrook::QBConstants::kPublicContentHost;
  double seconds = 0;  // 0 = until quit
  bool window = false;
  std::filesystem::path captureDir;
};

struct ParsedSettings {
  std::optional<AppSettings> settings;
  std::string error;  // set when settings is empty; "" with no settings means --help was asked
};

using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

ParsedSettings parseSettings(std::span<const char* const> args, const Environment& environment,
                             const std::filesystem::path& defaultResourcesDir);

const char* settingsUsage();

}  // namespace app
