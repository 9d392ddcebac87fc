#include "app/AppSettings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

struct Setting {
  std::string_view flag;
  const char* variable;
  std::function<bool(AppSettings&, const std::string&)> apply;
  bool takesValue = true;  // a switch takes none on the command line and means "1" there
};

bool parseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool parseSeconds(const std::string& text, double& out) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0)) return false;
  out = value;
  return true;
}

bool parseSwitch(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

bool parsePath(const std::string& text, std::filesystem::path& out) {
  if (text.empty()) return false;
  out = text;
  return true;
}

// "https://host" or "https://host:port": the content host is spoken to over TLS only, and
// the addresses it replaces keep their own paths.
bool parseContentHost(const std::string& text, std::string& out) {
  constexpr std::string_view scheme = "https://";
  if (!text.starts_with(scheme)) return false;
  std::string_view rest = std::string_view(text).substr(scheme.size());
  std::string_view host = rest.substr(0, rest.find(':'));
  if (host.empty() || host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
                          std::string_view::npos)
    return false;
  int port = 0;
  if (host.size() < rest.size() && !parseInt(std::string(rest.substr(host.size() + 1)), 1, 65535, port)) return false;
  out = text;
  return true;
}

const Setting kSettings[] = {
    {"--data-dir", "JOLLIVO_DATA_DIR", [](AppSettings& s, const std::string& v) { return parsePath(v, s.dataDir); }},
    {"--cache-dir", "JOLLIVO_CACHE_DIR", [](AppSettings& s, const std::string& v) { return parsePath(v, s.cacheDir); }},
    {"--resources-dir", "JOLLIVO_RESOURCES_DIR",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.resourcesDir); }},
    {"--backend-host", "JOLLIVO_BACKEND_HOST",
     [](AppSettings& s, const std::string& v) {
       s.backendHost = v;
       return !v.empty();
     }},
    {"--backend-port", "JOLLIVO_BACKEND_PORT",
     [](AppSettings& s, const std::string& v) { return parseInt(v, 1, 65535, s.backendPort); }},
    {"--ca-file", "JOLLIVO_CA_FILE", [](AppSettings& s, const std::string& v) { return parsePath(v, s.caFile); }},
    {"--content-host", "JOLLIVO_CONTENT_HOST",
     [](AppSettings& s, const std::string& v) { return parseContentHost(v, s.contentHost); }},
    {"--seconds", "JOLLIVO_SECONDS", [](AppSettings& s, const std::string& v) { return parseSeconds(v, s.seconds); }},
    {"--window", "JOLLIVO_WINDOW", [](AppSettings& s, const std::string& v) { return parseSwitch(v, s.window); }, false},
    {"--capture", "JOLLIVO_CAPTURE_DIR",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.captureDir); }},
};

const Setting* findFlag(std::string_view flag) {
  for (const Setting& setting : kSettings)
    if (setting.flag == flag) return &setting;
  return nullptr;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

const char* settingsUsage() {
  return "usage: jollivo [--data-dir DIR] [--cache-dir DIR] [--resources-dir DIR]\n"
         "               [--backend-host HOST] [--backend-port PORT] [--ca-file FILE]\n"
         "               [--content-host URL] [--seconds N] [--window] [--capture DIR]\n";
}

ParsedSettings parseSettings(std::span<const char* const> args, const Environment& environment,
                             const std::filesystem::path& defaultResourcesDir) {
  AppSettings settings;
  settings.resourcesDir = defaultResourcesDir;
  if (auto home = environment("HOME"); home && !home->empty())
    settings.dataDir = std::filesystem::path(*home) / ".local/share/jollivo";
  else
    settings.dataDir = "jollivo-data";

  // Environment first, so that flags given on the command line override it.
  for (const Setting& setting : kSettings) {
    auto value = environment(setting.variable);
    if (value && !setting.apply(settings, *value))
      return {std::nullopt, std::string("bad value for ") + setting.variable + ": \"" + *value + "\""};
  }
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") return {std::nullopt, ""};
    const Setting* setting = findFlag(arg);
    if (setting == nullptr) return {std::nullopt, "unknown flag " + std::string(arg)};
    if (!setting->takesValue) {
      setting->apply(settings, "1");
      continue;
    }
    if (i + 1 >= args.size()) return {std::nullopt, std::string(arg) + " needs a value"};
    std::string value = args[++i];
    if (!setting->apply(settings, value))
      return {std::nullopt, "bad value for " + std::string(arg) + ": \"" + value + "\""};
  }
  if (settings.cacheDir.empty()) settings.cacheDir = settings.dataDir.string() + "-cache";
  return {settings, ""};
}

}  // namespace app
