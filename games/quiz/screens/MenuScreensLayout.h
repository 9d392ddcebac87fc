#pragma once
// The widget trees of the quiz's menu screens (the coin shop, the daily leaderboard, settings,
// the profile, the rate-us pop-up and the room invite pop-up) under their screens' objects,
// with the keys and texts the screens layout document gives them.
//
//   LayOutShop(*shop, depth, Key(built, "back"), entry, profiles);
// Main thread only.
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "framework/Json.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class LeaderboardScreen;
class ProfileManager;
class RateUsPopUpScreen;
class RoomDataManager;
class SettingsScreenScript;
class ShopScreen;
class UIEditProfile;
class UiInvitePopUp;

// The entry's "items" are the ids listed, in order.
void LayOutShop(ShopScreen& shop, int depth, ButtonScreenMap back, const vintor::JsonObjectPtr& entry,
                engine::Handle<ProfileManager> profiles);
void LayOutLeaderboard(LeaderboardScreen& board, int depth, ButtonScreenMap home, ButtonScreenMap replay,
                       engine::Handle<engine::ui::Label> resetTime, engine::Handle<ProfileManager> profiles,
                       engine::Handle<RoomDataManager> room);
void LayOutSettings(SettingsScreenScript& settings, int depth, ButtonScreenMap back);
void LayOutEditProfile(UIEditProfile& profile, int depth, ButtonScreenMap back, ButtonScreenMap save,
                       engine::Handle<ProfileManager> profiles);
void LayOutRateUs(RateUsPopUpScreen& rateUs, ButtonScreenMap rate, ButtonScreenMap back);
// The entry's "messages" give each status its text and action label.
void LayOutInvitePopUp(UiInvitePopUp& popUp, int depth, const vintor::JsonObjectPtr& entry, engine::Handle<ProfileManager> profiles);

}  // namespace jollivo::bekora
