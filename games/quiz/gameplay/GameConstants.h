#pragma once
// The quiz's named constants: colour codes, its app name and game id, key names of prefs and
// deep links, placeholders of configured texts, the tags of runners and obstacles on the
// track, scene indices and the resource path of the settings document. No state, no behaviour.
//
// The tag of the rolling obstacle is "RollObstacle", not its constant's name; the settings
// path is written with backslashes, which resources read as "/".
//
//   if (other.gameObject().compareTag(GameConstants::SceneObjectTags::HoleObstacle)) Fall();
#include <string>

namespace jollivo::bekora {

struct GameConstants {
  static constexpr const char* RedColorCode = "ff2c2c";
  static constexpr const char* GreenColorCode = "09cd61";
  static constexpr const char* AppName = "Bekora";
  static constexpr const char* GameID = "qb_bekora";
  static constexpr const char* pAvatar = "Avatar";
  static constexpr const char* pUsername = "Username";
  static constexpr const char* pToken = "Token";
  static constexpr const char* pPhoto = "Photo";
  static constexpr const char* NUMBER = "{NUM}";
  static constexpr const char* NUMBER1 = "{NUM1}";
  static constexpr const char* NUMBER2 = "{NUM2}";
  static constexpr const char* CONST = "{CONST}";
  static constexpr const char* NAME = "{player}";
  static constexpr const char* ID = "{playerId}";
  static constexpr const char* NAMES = "{players}";
  static constexpr const char* TIME = "{time}";
  static constexpr const char* DECK = "{deck}";
  static constexpr const char* SHOP_ITEM = "{shopItem}";
  static constexpr const char* CORRECT_ANSWERED = "CorrectAnswered";
  static constexpr const char* CHALLENGE_CODE = "ChallengeCode";
  static constexpr const char* INVITE_TYPE = "InviteType";
  static constexpr const char* INVITE_TIME = "InviteTime";
  static constexpr const char* PLAY_WITH_FRIENDS_INVITE = "PWF_INVITE";
  static constexpr const char* QUICKPLAY_CHALLENGE = "PBT_CHALLENGE";
  // The default profile image's address is a deployment setting; empty until one is given.
  static inline std::string DUMMY_IMAGE;

  struct SceneObjectTags {
    static constexpr const char* None = "None";
    static constexpr const char* OtherPlayer = "OtherPlayer";
    static constexpr const char* Player = "Player";
    static constexpr const char* RollingObstacle = "RollObstacle";  // squashes a runner
    static constexpr const char* HoleObstacle = "HoleObstacle";     // a runner falls into it
    static constexpr const char* Pickup = "Pickup";
  };
  struct Scenes {
    static constexpr int SPLASH = 0, MAIN_MENU = 1, GAME = 2, TEST_SCENE = 3;
  };
  struct JSONFields {
    static constexpr const char* BKRSettings = "Bekora\\jsons\\bkrsettings";
  };
};

}  // namespace jollivo::bekora
