/*
 * Gives GameItem and GameItemManager one place for the keys they look up. The keys are matched as
 * plain text, and a text key that is not found reads as empty instead of failing, so a mistyped
 * constant shows up only as missing data.
 */
#pragma once
// The key names of a game object of the game-items document; the value sets its numbers
// stand for are in base/catalogue/GameModes.h.
#include <string>

#include "base/catalogue/GameModes.h"

namespace quenbrook {

struct GameItemFields {
  static constexpr const char* RootKey = "gameitems";
  static constexpr const char* GameCode = "code";
  static constexpr const char* GameName = "nm";
  static constexpr const char* Title = "title";
  static constexpr const char* GameProduct = "prod";
  static constexpr const char* Description = "desc";
  // A tile draws its quip from this list, or from the long one when it is a banner.
  static constexpr const char* ShortQuips = "quips_short";
  static constexpr const char* LongQuips = "quips_long";
  static constexpr const char* Url = "url";
  static constexpr const char* Splash = "splash";
  // The four picture keys are looked up in the layout entry as well as in the game, so a rename
  // affects both documents.
  static constexpr const char* Thumb_Small = "thumb_s";
  static constexpr const char* Thumb_Large = "thumb_l";
  static constexpr const char* Thumb_Small_Anim = "thumb_s_anim";
  static constexpr const char* Thumb_Large_Anim = "thumb_l_anim";
  static constexpr const char* SortId = "sort";
  static constexpr const char* IsBannerTile = "isbt";
  static constexpr const char* GameType = "gty";
  static constexpr const char* BannerColor = "bcol";
  static constexpr const char* RibbonColor = "rcol";
  static constexpr const char* BGColor = "bg";
  static constexpr const char* RibbonText = "rtxt";
  static constexpr const char* RewardDetails = "rwdet";
  static constexpr const char* ContestName = "cnm";
  // Its presence, not its length, is what IsDownloadable tests.
  static constexpr const char* Assets = "assets";
  static constexpr const char* GameOrientation = "o";
  static constexpr const char* IsSubGame = "issub";
  static constexpr const char* IsHighLighted = "ishiglight";
  static constexpr const char* SupportsInvite = "inv";
  static constexpr const char* SupportsAudioChat = "audio";
  static constexpr const char* DisableTouch = "u";
  static constexpr const char* IsOnlineOnly = "iso";
  static constexpr const char* Cohort = "cohort";
  static constexpr const char* FirstGameCohort = "fcohort";
  // Read as text for the version check and as a float by RequiredVersion(), where "1.10" and "1.1"
  // are the same number.
  static constexpr const char* RequiredVersion = "ver";
  static constexpr const char* RequiredVersion_IOS = "ver_ios";
  // GameUpdateStatus reads this key.
  static constexpr const char* UpdateStatus_Android = "update_status_and";
  static constexpr const char* UpdateStatus_IOS = "update_status_ios";
  // An array of objects, one for each mode; "gm_ply_m" is an array of bare numbers.
  static constexpr const char* Modes = "modes";
  static constexpr const char* GameCategory = "game_cate";
  static constexpr const char* GamePlayMode = "gm_ply_m";
  static constexpr const char* GameDescDetails = "game_desc_dtl";
  static constexpr const char* GameDescCarousel = "caro_img";
  static constexpr const char* GameDescCarouselBgClr = "caro_bg_clr";
  static constexpr const char* GameDetailHdr = "gm_dtl_hdr";
  static constexpr const char* GameDetailDesc = "gm_dtl_dsc";

  // "Quenbrook/jsons/gameitems".
  static std::string JSONFileName();
};

}  // namespace quenbrook
