#pragma once
// The app's fixed values: the backend endpoint and time-outs, product and app names, the
// platform's game id, input limits, invite texts and types, scene names and resource paths.
//
// The backend's host, port and certificate authority, the service keys, app ids and the
// addresses of the maker's pages are settings: each has its default here and the app may
// replace them at start-up (Configure), so no key is fixed in the code. The values the
// backend wrappers read (RPC_TIMEOUT, ClientAPIVersion, platformGameId) are defined once,
// beside those wrappers, and are part of this table too.
//
//   QBConstants::Configure({.HOST = "api.example", .PORT = 5001});
//   auto channel = CreateBackendChannel({QBConstants::Current().HOST, QBConstants::Current().PORT});
//
// Configure and Current on the main thread; the constants anywhere.
#include <cstdint>
#include <string>

#include "backend/clients/ClientConstants.h"

namespace quenbrook::QBConstants {

// The content host the shipped catalogues address.
inline constexpr const char* kPublicContentHost = "https://cdn.quenbrook.com";
// The host of the short links the app makes and opens.
inline constexpr const char* kDefaultLinkHost = "link.quenbrook.com";

struct Settings {
  // The main backend API: gRPC over TLS.
  std::string HOST = "127.0.0.1";
  int32_t PORT = 5001;
  // PEM of the authority that signs the backend's certificate; empty: the system's roots.
  std::string CA_CERT_PEM = {};
  // Where bundles, thumbnails and pictures addressed to kPublicContentHost are fetched from:
  // "https://host" or "https://host:port", without a path.
  std::string CONTENT_HOST = kPublicContentHost;

  // The social network's graph host of kFB_AVATAR_URL_FORMAT.
  std::string FB_GRAPH_HOST = "graph.facebook.com";
  // Key of the deep-link token encoding; the same in every copy of the app.
  std::string DEEPLINK = "Qb7Jv2Lk9X";
  std::string CONFIG_TEST = "qbcfg-test-2024";
  std::string AMPLITUDE_API_KEY = "b7e1d04a9c63f28e5a0d4c7b91f6e3a2";
  std::string FACEBOOK_APP_ID = "847302619480273";
  std::string FLURRY_API_KEY = "ADD_YOUR_KEY";
  // The second attribution service's app token and round-end event token.
  std::string ADJUST_APP_TOKEN = "q7m2xk9d4vta";
  std::string ADJUST_ROUND_END_TOKEN = "w3n8pz";
  std::string ONESIGNAL_APPID = "3b9f0c71-d84e-4a2f-9c65-1e7d08b3fa94";
  std::string ONESIGNAL_GCMID = "81426485197";
  // The voice engine's application id.
  std::string VOICE_APP_ID = "5c2e8f14a7b93d60e1f4a28c97d0b3e6";
  // The realtime room service's app ids: the board game's and the lane battle's rooms never meet.
  std::string BOARD_REALTIME_APP_ID = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";
  std::string LANE_REALTIME_APP_ID = "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903";
  std::string INVITE_IMG_URL = "https://www.quenbrook.com/images/jollivo_invite.png";
  std::string SUPPORT_EMAIL = "support@quenbrook.com";
  std::string COMPANY_URL = "https://www.quenbrook.com";
  std::string SURVEY_URL = "https://www.quenbrook.com/survey";
};

// Replaces every setting at once.
void Configure(Settings settings);
const Settings& Current();

// `url` with its origin replaced by CONTENT_HOST when that origin is kPublicContentHost;
// any other address as it is.
std::string ContentUrl(const std::string& url);

// "https://<graph host>/{0}/picture?type=square&width=100&height=100", {0} the user id.
std::string kFB_AVATAR_URL_FORMAT();

inline constexpr int32_t UNAME_MIN_LEN = 3;
inline constexpr int32_t kMaxRefCodeLength = 4;
inline constexpr const char* kAppId = "com.quenbrook.play";
inline constexpr const char* kBundleIdentifier = "com.quenbrook.play";
inline constexpr const char* kAppName = "Quenbrook";
inline constexpr const char* AppDisplayName = "Jollivo";
inline constexpr const char* CONFIG_LOAD_ERROR = "Failed to load server details!";
inline constexpr const char* CONNECT_ERROR = "Failed to connect to server!";
inline constexpr const char* LOGIN_ERROR = "Failed to login!";
inline constexpr const char* FETCH_FRIENDLIST_ERROR = "Failed to get online friend list!";
inline constexpr const char* FriendRequest = "frnd_req";
inline constexpr const char* GameRequest = "game_req";
inline constexpr const char* SplashScene = "QBSplash";
inline constexpr const char* MainScene = "QBMain";
inline constexpr const char* Interim = "QBInterim";
inline constexpr const char* GameLoading = "QBGameLoading";

inline constexpr const char* PlatformAppName = "Quenbrook";
inline constexpr const char* AppCode = "jollivo";
inline constexpr float ftue_version = 4.0f;
inline constexpr const char* ABTest_FTUE = "onboard";
inline constexpr int32_t OTP_MAX_LEN = 4;
inline constexpr int32_t OTP_START_DURATION_SECS = 60;
inline constexpr int32_t OTP_MAX_TRIES = 3;
inline constexpr int32_t UNAME_MAX_LEN = 20;
inline constexpr int32_t DNAME_MAX_LEN = 20;
inline constexpr float SESSION_TIMEOUT = 300.0f;
inline constexpr const char* IOS_AppStoreId = "";
inline constexpr const char* INVITE_SUBJECT = "Download Jollivo";
inline constexpr const char* INVITE_TEXT_FORMAT = "Download Jollivo - Multiple fun games we can play together \n {0}";
inline constexpr const char* JOIN_GROUP_TEXT_FORMAT = "Join Group Now \n\n {0}";
inline constexpr const char* GAME_ROOM_INVITE_TEXT_FORMAT = "Let's play {0} on Jollivo!";
inline constexpr const char* DEFAULT_INVITE_TYPE = "default";
inline constexpr const char* FRIEND_INVITE_TYPE = "friends_invite";
inline constexpr const char* FRIEND_INTENT_TYPE = "friends_intent";
inline constexpr const char* GRP_INVITE_TYPE = "grp_invite";
inline constexpr const char* GAME_ROOM_INVITE_TYPE = "game_room_invite";
inline constexpr const char* Default_Avatar_path = "Quenbrook/default_profile";
inline constexpr const char* Default_Invite_Avatar1_path = "Quenbrook/default_avatar_1";
inline constexpr const char* Default_Invite_Avatar2_path = "Quenbrook/default_avatar_2";

}  // namespace quenbrook::QBConstants
