/*
 * Builds one AppSettings from defaults, environment variables and command-line flags. The table
 * kSettings drives it: each row ties a flag to its variable, its usage text and a function that
 * checks a string and stores it, so parseSettings and settingsUsage walk the same rows.
 * parseSettings applies the environment first and the arguments second, and fills in the values
 * that depend on other settings only once both are read. The parse helpers return false for text
 * they refuse, and the first refusal ends the parse with an error and no settings.
 */
#include "app/AppSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "shell/status/ExitCodes.h"

namespace app {
namespace {

// One row of kSettings. The fallback text is for the usage only and is never parsed: the real
// defaults are the initializers in AppSettings and the assignments in parseSettings, so a changed
// default has to be changed in both places.
struct Setting {
  std::string_view flag;
  const char* variable;
  const char* value;     // what the flag takes, for the usage text
  const char* fallback;  // the default, for the usage text
  // Returns false to refuse the value. Some rows write their field before they refuse, which is
  // why parseSettings hands back no settings at all after a refusal.
  std::function<bool(AppSettings&, const std::string&)> apply;
  bool takesValue = true;  // a switch takes none on the command line and means "1" there
  bool secret = false;     // a key: a bad value is refused without being repeated
};

// Both error paths of parseSettings, variable and flag, go through here, so marking a row secret
// is enough to keep its value out of either message.
std::string shownValue(const Setting& setting, const std::string& value) {
  return setting.secret ? "(not shown)" : "\"" + value + "\"";
}

// A lower-case UUID, as the push service writes its application ids.
bool parseLowerUuid(const std::string& text, std::string& out) {
  // The length is checked first, so the loop can treat 8, 13, 18 and 23 as the dash positions of
  // the 8-4-4-4-12 form. Upper-case hex digits are refused here, while parseGuid takes them.
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
  }
  out = text;
  return true;
}

// Reads a whole decimal number in [low, high], both ends included, and leaves out untouched on
// refusal.
template <class T>
bool parseNumber(const std::string& text, T low, T high, T& out) {
  T value = 0;
  // from_chars ignores the locale, skips no blanks and takes no leading "+". It stops at the first
  // character it can't use, so the test of end is what refuses "12a"; a number too large for T
  // comes back as an error instead of wrapping. A minus sign is read for signed types only, so
  // "-1" fails for a seed.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// Fixes T to int, so that callers can pass plain literals as bounds.
bool parseInt(const std::string& text, int low, int high, int& out) { return parseNumber(text, low, high, out); }

bool parseSeconds(const std::string& text, double& out) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as !(value >= 0) rather than value < 0 because from_chars also reads "nan", and a NaN
  // fails every comparison: this form refuses it, the other would let it through.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0)) return false;
  out = value;
  return true;
}

bool parseHostPort(const std::string& text, std::string& host, int& port) {
  size_t colon = text.rfind(':');
  if (colon == 0 || colon == std::string::npos) return false;
  int value = 0;
  if (!parseInt(text.substr(colon + 1), 1, 65535, value)) return false;
  // Host and port are stored together, after both have been checked, so a given host always comes
  // with its own port.
  host = text.substr(0, colon);
  port = value;
  return true;
}

// "WxH": two whole numbers of pixels, each 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first "x": "1080x1920" gives 1080 and 1920. A second "x" ends up in the height
  // text, where parseInt refuses it, and a missing side is an empty string, which it refuses too.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!parseInt(text.substr(0, x), 1, 16384, w) || !parseInt(text.substr(x + 1), 1, 16384, h)) return false;
  width = w, height = h;
  return true;
}

// The match is exact, so "Yes" is refused. "none" is accepted although it is the default, so that
// a flag can undo an answer set in the environment.
bool parsePopupAnswer(const std::string& text, AppSettings::PopupAnswer& out) {
  if (text == "yes") out = AppSettings::PopupAnswer::Yes;
  else if (text == "no") out = AppSettings::PopupAnswer::No;
  else if (text == "none") out = AppSettings::PopupAnswer::None;
  else return false;
  return true;
}

// "0" can only come from the environment variable: on the command line a switch takes no value,
// and parseSettings passes "1" for it.
bool parseSwitch(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

bool parsePath(const std::string& text, std::filesystem::path& out) {
  // An empty path is refused because elsewhere an empty path means "not set", as with cacheDir and
  // caFile.
  if (text.empty()) return false;
  out = text;
  return true;
}

// Checks the characters only, not the shape of the labels. Slashes, colons, "@", brackets and
// blanks are outside the set, so an IPv6 literal does not pass.
bool isHostName(std::string_view host) {
  return !host.empty() &&
         host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") == std::string_view::npos;
}

// A bare host name: it is written into the links the app makes, so nothing else may ride along.
bool parseHostName(const std::string& text, std::string& out) {
  if (!isHostName(text)) return false;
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
  if (!isHostName(host)) return false;
  int port = 0;
  // A host shorter than rest means that a colon was found. For "host:8443" the text after it is
  // "8443"; for "host:" it is empty and refused. The number is only checked, since the text is
  // stored whole with its scheme and port.
  if (host.size() < rest.size() && !parseInt(std::string(rest.substr(host.size() + 1)), 1, 65535, port)) return false;
  out = text;
  return true;
}

// "/path" on the content host: the catalogue is fetched from there only, never from elsewhere.
bool parseContentPath(const std::string& text, std::string& out) {
  // A leading "//" is refused because a URL reference that starts so names another host, not a
  // path on this one.
  if (!text.starts_with('/') || text.starts_with("//")) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7f || c == '\\' || c == '?' || c == '#') return false;
  // Catches a ".." segment in the middle and at the end; a name such as "/a..b" still passes.
  if (text.find("/../") != std::string::npos || text.ends_with("/..")) return false;
  out = text;
  return true;
}

// "https://host/path": every member's app fetches the picture, so only over TLS and from a
// plain host.
bool parsePictureUrl(const std::string& text, std::string& out) {
  constexpr std::string_view scheme = "https://";
  if (!text.starts_with(scheme)) return false;
  std::string_view rest = std::string_view(text).substr(scheme.size());
  // The host ends at the first ":" or "/", and with neither it is the whole rest, so a path is not
  // required. Several settings besides pictures use this check, and those that need a certain
  // ending test it themselves in their kSettings row.
  if (!isHostName(rest.substr(0, rest.find_first_of(":/")))) return false;
  // Refuses blanks, control characters and bytes outside ASCII. Unlike in parseContentPath, "?"
  // and "#" are allowed, so a link may carry a query. The loop variable is unsigned so that bytes
  // from 0x80 up compare as large numbers, not negative ones.
  for (unsigned char c : rest)
    if (c <= ' ' || c >= 0x7f) return false;
  out = text;
  return true;
}

// Exactly `count` characters, each one `allowed` takes: an id or a key of a fixed form.
bool parseFixed(const std::string& text, size_t count, bool (*allowed)(char), std::string& out) {
  // The size test also refuses an empty string, as the callers ask for 12, 15 or 32 characters.
  if (text.size() != count) return false;
  for (char c : text)
    if (!allowed(c)) return false;
  out = text;
  return true;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Upper-case digits are refused; parseGuid lowers each character before it asks.
bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// A GUID of 36 characters, its hex digits of either case.
bool parseGuid(const std::string& text, std::string& out) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. Only this copy is lowered: the text is stored in the case it was given.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (dash ? c != '-' : !isLowerHex(c)) return false;
  }
  out = text;
  return true;
}

// Letters, digits, "_" and "-", of a length in [low, high]: a name or a key that goes into a
// path or a signature as it stands.
bool parseWord(const std::string& text, size_t low, size_t high, std::string& out) {
  // Both bounds are included, so passing the same number twice asks for an exact length, as the
  // key and secret rows do with 15 and 27.
  if (text.size() < low || text.size() > high) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  out = text;
  return true;
}

// The order of the rows is the order of the usage text and of the environment pass, so of several
// bad variables the first row's is reported. The trailing booleans are takesValue and secret:
// "false" marks a switch and "true, true" a key that takes a value. The std::function members make
// this table initialized at run time, so parseSettings must not be called from another source
// file's static initializer.
const Setting kSettings[] = {
    {"--data-dir", "JOLLIVO_DATA_DIR", "DIR", "~/.local/share/jollivo (./jollivo-data without HOME)",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.dataDir); }},
    {"--cache-dir", "JOLLIVO_CACHE_DIR", "DIR", "<data dir>-cache",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.cacheDir); }},
    {"--resources-dir", "JOLLIVO_RESOURCES_DIR", "DIR", "the resources folder shipped with the app",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.resourcesDir); }},
    {"--backend-host", "JOLLIVO_BACKEND_HOST", "HOST", "127.0.0.1",
     [](AppSettings& s, const std::string& v) {
       // Must not end up empty, as the other services fall back to this host. The text is
       // otherwise taken as it stands.
       s.backendHost = v;
       return !v.empty();
     }},
    {"--backend-port", "JOLLIVO_BACKEND_PORT", "PORT", "5001",
     [](AppSettings& s, const std::string& v) { return parseInt(v, 1, 65535, s.backendPort); }},
    {"--ca-file", "JOLLIVO_CA_FILE", "FILE", "none: the system's trusted roots",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.caFile); }},
    {"--content-host", "JOLLIVO_CONTENT_HOST", "URL", "https://cdn.quenbrook.com (https://host[:port])",
     [](AppSettings& s, const std::string& v) { return parseContentHost(v, s.contentHost); }},
    {"--content-catalogue", "JOLLIVO_CONTENT_CATALOGUE", "PATH", "the shipped one (else /path on the content host)",
     [](AppSettings& s, const std::string& v) { return parseContentPath(v, s.contentCatalogue); }},
    {"--ping-host", "JOLLIVO_PING_HOST", "HOST:PORT", "8.8.8.8:53",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.pingHost, s.pingPort); }},
    {"--push-host", "JOLLIVO_PUSH_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.pushHost, s.pushPort); }},
    {"--links-host", "JOLLIVO_LINKS_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.linksHost, s.linksPort); }},
    {"--zoneroom-host", "JOLLIVO_ZONEROOM_HOST", "HOST:PORT", "the backend's host, port 9933",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.zoneRoomHost, s.zoneRoomPort); }},
    {"--voice-host", "JOLLIVO_VOICE_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.voiceHost, s.voicePort); }},
    {"--realtime-host", "JOLLIVO_REALTIME_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.realtimeHost, s.realtimePort); }},
    {"--chat-host", "JOLLIVO_CHAT_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.chatHost, s.chatPort); }},
    {"--quiz-content-host", "JOLLIVO_QUIZ_CONTENT_HOST", "HOST:PORT", "the backend's host and port",
     [](AppSettings& s, const std::string& v) { return parseHostPort(v, s.quizContentHost, s.quizContentPort); }},
    {"--quiz-settings-url", "JOLLIVO_QUIZ_SETTINGS_URL", "URL", "the content host's /config/bkrsettings.json",
     [](AppSettings& s, const std::string& v) {
       return parsePictureUrl(v, s.quizSettingsUrl) && v.ends_with("/config/bkrsettings.json");
     }},
    {"--link-host", "JOLLIVO_LINK_HOST", "NAME", "link.quenbrook.com",
     [](AppSettings& s, const std::string& v) { return parseHostName(v, s.linkHost); }},
    {"--call-cover-url", "JOLLIVO_CALL_COVER_URL", "URL", "none: a group made for a call has no picture",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.callGroupCoverUrl); }},
    {"--quiz-push-app-id", "JOLLIVO_QUIZ_PUSH_APP_ID", "GUID", "none",
     [](AppSettings& s, const std::string& v) { return parseGuid(v, s.quizPushAppId); }, true, true},
    {"--quiz-push-sender-id", "JOLLIVO_QUIZ_PUSH_SENDER_ID", "DIGITS", "none",
     [](AppSettings& s, const std::string& v) { return parseFixed(v, 12, isDigit, s.quizPushSenderId); }, true, true},
    {"--quiz-analytics-key", "JOLLIVO_QUIZ_ANALYTICS_KEY", "KEY", "none",
     [](AppSettings& s, const std::string& v) { return parseFixed(v, 32, isLowerHex, s.quizAnalyticsKey); }, true, true},
    {"--quiz-login-app-id", "JOLLIVO_QUIZ_LOGIN_APP_ID", "DIGITS", "none",
     [](AppSettings& s, const std::string& v) { return parseFixed(v, 15, isDigit, s.quizLoginAppId); }, true, true},
    {"--quiz-app-store-url", "JOLLIVO_QUIZ_APP_STORE_URL", "URL", "https://play.quenbrook.com/store/apps/jollivo",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.quizAppStoreUrl); }},
    {"--quiz-game-store-url", "JOLLIVO_QUIZ_GAME_STORE_URL", "URL", "https://play.quenbrook.com/store/apps/bekora",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.quizGameStoreUrl); }},
    {"--lane-game-store-url", "JOLLIVO_LANE_GAME_STORE_URL", "URL", "https://play.quenbrook.com/store/apps/hornclash",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.laneGameStoreUrl); }},
    {"--lane-developer-page-url", "JOLLIVO_LANE_DEVELOPER_PAGE_URL", "URL", "https://play.quenbrook.com/store/developer/quenbrook",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.laneDeveloperPageUrl); }},
    {"--cards-push-key", "JOLLIVO_CARDS_PUSH_KEY", "UUID", "none: the stand-alone card game sets up no pushes",
     [](AppSettings& s, const std::string& v) { return parseLowerUuid(v, s.cardsPushKey); }, true, true},
    {"--cards-invite-url", "JOLLIVO_CARDS_INVITE_URL", "URL", "none: the card game's invite links are empty",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.cardsInviteUrl); }},
    {"--cards-support-chat", "JOLLIVO_CARDS_SUPPORT_CHAT", "URL", "none: the card game opens no support chat",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.cardsSupportChat); }},
    {"--cards-upload-url", "JOLLIVO_CARDS_UPLOAD_URL", "URL", "none: the card game uploads no pictures",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.cardsUploadUrl); }},
    {"--cards-picture-base", "JOLLIVO_CARDS_PICTURE_BASE", "URL", "none",
     [](AppSettings& s, const std::string& v) { return parsePictureUrl(v, s.cardsPictureBase) && v.ends_with("/"); }},
    {"--cards-upload-account", "JOLLIVO_CARDS_UPLOAD_ACCOUNT", "NAME", "none",
     [](AppSettings& s, const std::string& v) { return parseWord(v, 1, 64, s.cardsUploadAccount); }},
    {"--cards-upload-preset", "JOLLIVO_CARDS_UPLOAD_PRESET", "NAME", "none",
     [](AppSettings& s, const std::string& v) { return parseWord(v, 1, 64, s.cardsUploadPreset); }},
    {"--cards-upload-key", "JOLLIVO_CARDS_UPLOAD_KEY", "DIGITS", "none",
     [](AppSettings& s, const std::string& v) {
       // parseWord alone would also take letters, "_" and "-". The digit test in front narrows it
       // to exactly 15 digits.
       return v.find_first_not_of("0123456789") == std::string::npos && parseWord(v, 15, 15, s.cardsUploadKey);
     }, true, true},
    {"--cards-upload-secret", "JOLLIVO_CARDS_UPLOAD_SECRET", "SECRET", "none",
     [](AppSettings& s, const std::string& v) { return parseWord(v, 27, 27, s.cardsUploadSecret); }, true, true},
    {"--advertising-id", "JOLLIVO_ADVERTISING_ID", "ID", "none: the one kept beside the data folder",
     [](AppSettings& s, const std::string& v) {
       s.advertisingId = v;
       return !v.empty();
     }},
    {"--contacts", "JOLLIVO_CONTACTS", "FILE", "none: the device's phone book is empty",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.contactsFile); }},
    {"--popup-answer", "JOLLIVO_POPUP_ANSWER", "yes|no|none", "none: popups wait for a tap",
     [](AppSettings& s, const std::string& v) { return parsePopupAnswer(v, s.popupAnswer); }},
    {"--register-guest", "JOLLIVO_REGISTER_GUEST", "NAME", "none: an unregistered player stays at onboarding",
     [](AppSettings& s, const std::string& v) {
       s.guestName = v;
       return !v.empty();
     }},
    {"--seconds", "JOLLIVO_SECONDS", "N", "0: run until the app quits",
     [](AppSettings& s, const std::string& v) { return parseSeconds(v, s.seconds); }},
    {"--window", "JOLLIVO_WINDOW", "", "off: draw offscreen, open no window",
     [](AppSettings& s, const std::string& v) { return parseSwitch(v, s.window); }, false},
    {"--window-size", "JOLLIVO_WINDOW_SIZE", "WxH", "the largest that fits the display",
     [](AppSettings& s, const std::string& v) { return parseSize(v, s.windowWidth, s.windowHeight); }},
    {"--capture", "JOLLIVO_CAPTURE_DIR", "DIR", "none: write no screen captures",
     [](AppSettings& s, const std::string& v) { return parsePath(v, s.captureDir); }},
    {"--control", "JOLLIVO_CONTROL", "", "off: real time, no commands",
     [](AppSettings& s, const std::string& v) { return parseSwitch(v, s.control); }, false},
    {"--seed", "JOLLIVO_SEED", "N", "none: seeded from the system",
     [](AppSettings& s, const std::string& v) {
       // Parsed into a local because the field is an optional, which keeps a given seed of 0 apart
       // from no seed at all.
       uint64_t seed = 0;
       if (!parseNumber<uint64_t>(v, 0, UINT64_MAX, seed)) return false;
       s.seed = seed;
       return true;
     }},
    {"--utc-start", "JOLLIVO_UTC_START", "MS", "the system's time (control mode: 2024-01-01T00:00:00Z)",
     [](AppSettings& s, const std::string& v) {
       int64_t millis = 0;
       // The upper bound keeps the value small enough to be multiplied by 1000 without overflowing
       // int64_t. Times before 1970 would be negative and are refused.
       if (!parseNumber<int64_t>(v, 0, INT64_MAX / 1000, millis)) return false;
       s.utcStartMillis = millis;
       return true;
     }},
    {"--utc-offset-minutes", "JOLLIVO_UTC_OFFSET_MINUTES", "N", "the system's zone (control mode: 0)",
     [](AppSettings& s, const std::string& v) {
       int minutes = 0;
       // Allows 16 hours either way, -960 to 960 minutes.
       if (!parseInt(v, -16 * 60, 16 * 60, minutes)) return false;
       s.utcOffsetMinutes = minutes;
       return true;
     }},
};

// Matches the whole argument, so "--seed=5" finds nothing and is reported as an unknown flag: a
// value has to be the next argument. The pointer leads into the static table and is null when no
// row matches.
const Setting* findFlag(std::string_view flag) {
  for (const Setting& setting : kSettings)
    if (setting.flag == flag) return &setting;
  return nullptr;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // Keeps an unset variable apart from one set to the empty string. parseSettings skips the first
  // but hands the second to the row, where it is refused.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string settingsUsage() {
  std::string usage = "usage: jollivo [flags]\n"
                      "Each flag may instead come from its environment variable; a flag wins over it.\n\n";
  for (const Setting& setting : kSettings) {
    std::string flag = std::string(setting.flag) + (setting.takesValue ? std::string(" ") + setting.value : "");
    // Pads to a column of 28 but always leaves at least one space. "--data-dir DIR" has 14
    // characters and is padded to 28; "--lane-developer-page-url URL" has 29, so it becomes 30 and
    // pushes its line right by two. size_t is spelled out because std::max can't deduce one type
    // from size() and an int literal.
    flag.resize(std::max<size_t>(flag.size() + 1, 28), ' ');
    std::string variable = setting.variable;
    variable.resize(std::max<size_t>(variable.size() + 1, 26), ' ');
    usage += "  " + flag + variable + setting.fallback + "\n";
  }
  usage += "  --help, -h                  prints this and exits\n";
  usage += "  --version                   prints the version and exits\n";
  usage += "\nExit status:\n";
  // The numbers come from ExitCodes, so they follow a change there; the descriptions beside them
  // have to be kept in step by hand.
  usage += "  " + std::to_string(quenbrook::ExitCodes::Ran) + "  the run ended: quit, a signal, or its --seconds were up\n";
  usage += "  " + std::to_string(quenbrook::ExitCodes::BadSettings) +
           "  a flag or variable was wrong, or the renderer or the backend channel could not be set up\n";
  usage += "  " + std::to_string(quenbrook::ExitCodes::StartUpFailed) +
           "  start-up failed (the backend could not be reached, or the sign-in failed) and Quit was chosen\n";
  return usage;
}

std::string versionLine() { return std::string("jollivo ") + kAppVersion + "\n"; }

// Three outcomes: settings with an empty error; no settings with a message; no settings with an
// empty error, when help or the version was asked for. The environment is passed in as a function,
// HOME included, so a caller can supply other values than those of the process.
ParsedSettings parseSettings(std::span<const char* const> args, const Environment& environment,
                             const std::filesystem::path& defaultResourcesDir) {
  AppSettings settings;
  settings.resourcesDir = defaultResourcesDir;
  // An empty HOME counts as unset, since joining onto an empty path would give a relative
  // ".local/share/jollivo".
  if (auto home = environment("HOME"); home && !home->empty())
    settings.dataDir = std::filesystem::path(*home) / ".local/share/jollivo";
  else
    settings.dataDir = "jollivo-data";

  // Environment first, so that flags given on the command line override it.
  for (const Setting& setting : kSettings) {
    // A bad variable ends the parse here even if a later flag would replace it or --help was
    // given, because the arguments have not been looked at yet.
    auto value = environment(setting.variable);
    if (value && !setting.apply(settings, *value))
      return {std::nullopt, std::string("bad value for ") + setting.variable + ": " + shownValue(setting, *value)};
  }
  // Starts at 1 because args[0] is the program's name. A flag given twice is applied twice, so the
  // last one wins.
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Takes effect only when the loop gets here: a wrong flag before it is reported instead, and
    // right after a flag that wants a value it is taken as that value.
    if (arg == "--help" || arg == "-h") return {std::nullopt, ""};
    if (arg == "--version") return {std::nullopt, "", true};
    const Setting* setting = findFlag(arg);
    if (setting == nullptr) return {std::nullopt, "unknown flag " + std::string(arg)};
    if (!setting->takesValue) {
      // The result can be ignored, as parseSwitch accepts "1".
      setting->apply(settings, "1");
      continue;
    }
    // The next argument is taken whatever it looks like, so that "--utc-offset-minutes -60" works.
    if (i + 1 >= args.size()) return {std::nullopt, std::string(arg) + " needs a value"};
    std::string value = args[++i];
    if (!setting->apply(settings, value))
      return {std::nullopt, "bad value for " + std::string(arg) + ": " + shownValue(*setting, value)};
  }
  // Checked after the loops because --control may follow the clock flags or come from the
  // environment. The test is whether a value was given, so "--utc-start 0" needs --control as
  // well.
  if (!settings.control && (settings.utcStartMillis || settings.utcOffsetMinutes))
    return {std::nullopt, "--utc-start and --utc-offset-minutes need --control (the injected clock)"};
  // Derived only now, when dataDir is final. "/tmp/j" gives "/tmp/j-cache", a folder beside the
  // data and not inside it.
  if (settings.cacheDir.empty()) settings.cacheDir = settings.dataDir.string() + "-cache";
  // An empty host can only mean that none was given, since parseHostPort refuses one. Host and
  // port are then taken together from the backend, after any override of it; the same holds for
  // the services below.
  if (settings.pushHost.empty()) std::tie(settings.pushHost, settings.pushPort) = std::pair(settings.backendHost, settings.backendPort);
  if (settings.linksHost.empty())
    std::tie(settings.linksHost, settings.linksPort) = std::pair(settings.backendHost, settings.backendPort);
  // Only the host falls back here: the port keeps its default of 9933 and does not follow the
  // backend's.
  if (settings.zoneRoomHost.empty()) settings.zoneRoomHost = settings.backendHost;
  if (settings.voiceHost.empty())
    std::tie(settings.voiceHost, settings.voicePort) = std::pair(settings.backendHost, settings.backendPort);
  if (settings.realtimeHost.empty())
    std::tie(settings.realtimeHost, settings.realtimePort) = std::pair(settings.backendHost, settings.backendPort);
  if (settings.chatHost.empty())
    std::tie(settings.chatHost, settings.chatPort) = std::pair(settings.backendHost, settings.backendPort);
  if (settings.quizContentHost.empty())
    std::tie(settings.quizContentHost, settings.quizContentPort) =
        std::pair(settings.backendHost, settings.backendPort);
  // Uses the final contentHost, so a replaced content host moves this document with it.
  if (settings.quizSettingsUrl.empty()) settings.quizSettingsUrl = settings.contentHost + "/config/bkrsettings.json";
  return {settings, ""};
}

}  // namespace app
