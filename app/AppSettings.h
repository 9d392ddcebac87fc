#pragma once
// The settings the headless app boots with. Each comes from its command-line flag, else
// from its environment variable, else from its default:
//
//   --data-dir DIR          JOLLIVO_DATA_DIR          ~/.local/share/jollivo (./jollivo-data without HOME)
//   --cache-dir DIR         JOLLIVO_CACHE_DIR         <data dir>-cache
//   --resources-dir DIR     JOLLIVO_RESOURCES_DIR     the resources folder shipped with the app
//   --backend-host HOST     JOLLIVO_BACKEND_HOST      127.0.0.1
//   --backend-port PORT     JOLLIVO_BACKEND_PORT      5001
//   --ca-file FILE          JOLLIVO_CA_FILE           none: the system's trusted roots
//   --content-host URL      JOLLIVO_CONTENT_HOST      https://cdn.quenbrook.com (https://host[:port])
//   --content-catalogue PATH JOLLIVO_CONTENT_CATALOGUE the shipped one (else /path on the content host)
//   --ping-host HOST:PORT   JOLLIVO_PING_HOST         8.8.8.8:53
//   --push-host HOST:PORT   JOLLIVO_PUSH_HOST         the backend's host and port (the push hub)
//   --links-host HOST:PORT  JOLLIVO_LINKS_HOST        the backend's host and port (the link service)
//   --voice-host HOST:PORT  JOLLIVO_VOICE_HOST        the backend's host and port (the voice hub)
//   --realtime-host HOST:PORT JOLLIVO_REALTIME_HOST   the backend's host and port (the realtime room service)
//   --chat-host HOST:PORT   JOLLIVO_CHAT_HOST         the backend's host and port (the hosted chat service)
//   --quiz-content-host HOST:PORT JOLLIVO_QUIZ_CONTENT_HOST the backend's host and port (the quiz content service)
//   --link-host NAME        JOLLIVO_LINK_HOST         link.quenbrook.com (links are https://NAME/<code>)
//   --zoneroom-host HOST:PORT JOLLIVO_ZONEROOM_HOST   the backend's host, port 9933 (the zone-and-room game server)
//   --quiz-push-app-id GUID, --quiz-push-sender-id DIGITS, --quiz-analytics-key KEY, --quiz-login-app-id DIGITS
//                           JOLLIVO_QUIZ_PUSH_APP_ID, _PUSH_SENDER_ID, _ANALYTICS_KEY, _LOGIN_APP_ID: none
//   --cards-push-key UUID   JOLLIVO_CARDS_PUSH_KEY    none: the stand-alone card game sets up no pushes
//   --advertising-id ID     JOLLIVO_ADVERTISING_ID    none: the one kept beside the data folder
//   --contacts FILE         JOLLIVO_CONTACTS          none: the device's phone book is empty
//   --popup-answer ANSWER   JOLLIVO_POPUP_ANSWER      none: popups wait for a tap ("yes" or "no" taps one)
//   --register-guest NAME   JOLLIVO_REGISTER_GUEST    none: an unregistered player stays at onboarding
//   --seconds N             JOLLIVO_SECONDS           0: run until the app quits
//   --window                JOLLIVO_WINDOW (1/0)      off: draw offscreen, open no window
//   --window-size WxH       JOLLIVO_WINDOW_SIZE       the largest that fits the display
//   --capture DIR           JOLLIVO_CAPTURE_DIR       none: write no screen captures
//   --control               JOLLIVO_CONTROL (1|0)     off: real time, no commands (ControlChannel.h)
//   --seed N                JOLLIVO_SEED              none: the engine's random source seeds itself
//   --utc-start MS          JOLLIVO_UTC_START         the system's time (control mode: 2024-01-01Z)
//   --utc-offset-minutes N  JOLLIVO_UTC_OFFSET_MINUTES the system's zone (control mode: 0)
//
// A bad value is an error naming the flag or variable; nothing is guessed.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/util/QBConstants.h"

namespace app {

// This client's release, as the catalogue's games and the backend's update notices compare
// it: at least every version the shipped catalogue asks of its games.
inline constexpr const char* kAppVersion = "1.34.0";

struct AppSettings {
  std::filesystem::path dataDir;
  std::filesystem::path cacheDir;
  std::filesystem::path resourcesDir;
  std::string backendHost = "127.0.0.1";
  int backendPort = 5001;
  std::filesystem::path caFile;
  std::string contentHost = quenbrook::QBConstants::kPublicContentHost;
  // The content catalogue's path on the content host ("/..."); empty: the shipped catalogue.
  std::string contentCatalogue;
  // Reachability is judged by whether this host accepts a connection on this port.
  std::string pingHost = "8.8.8.8";
  int pingPort = 53;
  // The push hub and the link service; an empty host means the backend's host and port.
  std::string pushHost;
  int pushPort = 0;
  std::string linksHost;
  int linksPort = 0;
  // The zone-and-room game server (TLS, under the same authority); an empty host means the
  // backend's host.
  std::string zoneRoomHost;
  int zoneRoomPort = 9933;
  std::string voiceHost;  // the voice hub; empty: the backend's host and port
  int voicePort = 0;
  // The voice service's application id (a setting of the deployment); never logged.
  std::string voiceAppId = quenbrook::QBConstants::Settings{}.VOICE_APP_ID;
  // The realtime room service; an empty host means the backend's host and port.
  std::string realtimeHost;
  int realtimePort = 0;
  // The hosted chat service; an empty host means the backend's host and port.
  std::string chatHost;
  int chatPort = 0;
  // The quiz content service (TLS, under the same authority); an empty host means the
  // backend's host and port.
  std::string quizContentHost;
  int quizContentPort = 5001;
  // The quiz settings document ("https://...", its path ending in "/config/bkrsettings.json");
  // empty means the content host's.
  std::string quizSettingsUrl;
  // The quiz's own ids with the push service (a GUID and a sender id of 12 digits), the
  // analytics service (32 lower-case hex digits) and the social login (15 digits): keys,
  // never logged, nor repeated when refused. Empty: none.
  std::string quizPushAppId, quizPushSenderId, quizAnalyticsKey, quizLoginAppId;
  // The store pages the quiz's rate-us links open: the app's listing and the quiz's own.
  std::string quizAppStoreUrl = "https://play.quenbrook.com/store/apps/jollivo";
  std::string quizGameStoreUrl = "https://play.quenbrook.com/store/apps/bekora";
  // The lane battle's store listing (its rate and share) and the maker's developer page.
  std::string laneGameStoreUrl = "https://play.quenbrook.com/store/apps/hornclash";
  std::string laneDeveloperPageUrl = "https://play.quenbrook.com/store/developer/quenbrook";
  // The hosted chat service's application id (a setting of the deployment).
  std::string chatAppId = "6F1C7C0E-3B5A-4D2E-9A8F-2C4B7E1D0A93";
  // The push service's application id of the stand-alone card game (a lower-case UUID); a key:
  // never logged, nor repeated when refused.
  std::string cardsPushKey;
  // The card game's invite page and support chat link ("https://..."); empty: none.
  std::string cardsInviteUrl, cardsSupportChat;
  // The card game's image host for profile pictures: its API base and delivery base
  // ("https://..."), account and upload preset, and its API key and secret (keys: never
  // logged, nor repeated when refused). Empty: no upload.
  std::string cardsUploadUrl, cardsPictureBase, cardsUploadAccount, cardsUploadPreset, cardsUploadKey,
      cardsUploadSecret;
  // The host name of the links the app makes and opens.
  std::string linkHost = quenbrook::QBConstants::kDefaultLinkHost;
  // The picture a group made for a call gets ("https://..."); empty: none.
  std::string callGroupCoverUrl;
  std::string advertisingId;  // empty: the engine's own, kept beside the data folder
  // The desktop's phone book, one "name,+number" a line, read at each contact sync; giving
  // it allows the contacts to be read. Empty: none.
  std::filesystem::path contactsFile;
  enum class PopupAnswer { None, Yes, No };
  PopupAnswer popupAnswer = PopupAnswer::None;  // a scripted tap for runs without screens
  // Stands in for the onboarding screens: an unregistered player registers as a guest and
  // names the profile so (display name NAME, user name NAME in lower case).
  std::string guestName;
  double seconds = 0;  // 0 = until quit
  bool window = false;
  // The window's size in pixels; 0 x 0: fitted to the display. The screen stays 1080 x 1920.
  int windowWidth = 0, windowHeight = 0;
  std::filesystem::path captureDir;
  // Virtual time and frames on command, from standard input (ControlChannel.h).
  bool control = false;
  std::optional<uint64_t> seed;
  // The wall clock's start and zone; they need the injected clock of control mode.
  std::optional<int64_t> utcStartMillis;
  std::optional<int> utcOffsetMinutes;
};

struct ParsedSettings {
  std::optional<AppSettings> settings;
  // Set when settings is empty; "" with no settings means --help (or, with `version`,
  // --version) was asked.
  std::string error;
  bool version = false;
};

using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

ParsedSettings parseSettings(std::span<const char* const> args, const Environment& environment,
                             const std::filesystem::path& defaultResourcesDir);

// Every flag with its variable and default, and the exit statuses, for --help.
std::string settingsUsage();
// "jollivo <version>", for --version.
std::string versionLine();

}  // namespace app
