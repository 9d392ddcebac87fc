#pragma once
// The quiz's main menu, which the hub shows whenever the game returns home: the three play
// modes (quick play, online with strangers, party mode with friends) laid out, labelled and
// coloured by the settings' home-button layout; the balances, level and experience bar; the
// profile, settings, leaderboard and shop keys; and the back key that hands the player back to
// the app.
//
// Guarantees:
// - A layout that the settings do not name leaves the mode buttons and the entrance as the
//   scene has them. A mode the layout lacks hides and disables its button and drops its
//   entrance entry for good; the listed ones enter last, in the layout's order.
// - Every show binds the player's card to their own profile (name and photo, no grey).
// - Without player info the balances and level read "--" and the bar stays empty; with it the
//   bar fills to (XP - Min) / (Max - Min) over kXPFillSeconds after the entrance, and to full
//   when the two bounds are equal.
// - A tap counts only while the screen is shown in full; back and settings need no network,
//   every other key raises the Internet alert (forced) while the device is offline.
// - The online modes wait, with no limit, for the game-server connection, and run their
//   action in the frame it is ready (at once when it already is); hiding the screen drops a
//   waiting action.
//
//   home->_ModeButtonMap.push_back({._Name = "Quick", ._Button = quick, ._Mode = RoundMode::QuickPlay});
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;
class RoomDataManager;
struct HomeButtonLayout;

// One mode button of the home screen, as the scene lays it out.
struct ModeButtonMap {
  std::string _Name;  // for the layout only
  engine::Handle<engine::ui::Button> _Button;
  engine::Handle<engine::ui::Label> _Label;
  engine::Handle<engine::ui::Sprite> _SpriteBtn;  // its coloured face; the sprites under it match
  RoundMode _Mode = RoundMode::None;
  // The screen key behind it, linked to the screen's own key when the screen starts.
  ButtonScreenMap* _ButtonScreenMap = nullptr;

  void SetActive(bool active) const;
};

class HomeScreen : public GenericScreen {
 public:
  static constexpr const char* kListenerOwner = "Home";
  static constexpr float kXPFillSeconds = 0.8f;
  static constexpr const char* kNoValue = "--";

  ButtonScreenMap _HomeBackKey, _PlayOnlineKey, _QuickPlayKey, _PartyModeKey, _EditProfileKey, _SettingsKey, _LeaderboardKey,
      _ShopKey;
  std::vector<ModeButtonMap> _ModeButtonMap;
  engine::Handle<Profile> _Profile;  // the player's own card
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<engine::ui::Label> _CrownsLabel, _LevelNameLbl, _LevelNumLbl, _CoinsCount, _GemsCount, _RevealCount;
  engine::Handle<engine::GameObject> _CrownObject;
  engine::Handle<engine::ui::Sprite> _XPRangeFill;
  engine::Handle<engine::anim::SkeletonAnimation> _Logo;
  std::function<void()> mPlayAction;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  // The share of the level's range the experience has reached: full when the bounds are equal.
  static float XPProgress(int xp, int min, int max);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpModeButtons(const HomeButtonLayout& layout);
  void ShowCounters();
  void SetOnlineButtons(bool enabled);
  void StartOnlineAction(const ButtonScreenMap& key, std::function<void()> action);
  void GoTo(const ButtonScreenMap& key);
  void OnPlayOnline();
  void OnPlayWithFriends();
  void AddConnectionListeners();
  void RemoveConnectionListeners();
  engine::Routine WaitForConnection();
  engine::Routine FillXP(float target);

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
