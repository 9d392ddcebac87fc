/*
 * Drives the quiz's home menu, from arranging its buttons to starting a mode. ShowScreen clears
 * the last game's state, fills in the counters and reorders the entrance by the settings' layout
 * before the base class plays it; the experience bar fills once that ends. Taps registered in
 * Start arrive in OnClick, which either changes screen directly or, for the two online modes,
 * parks an action in mPlayAction until WaitForConnection sees the server ready. HideScreen stops
 * the routines and drops the parked action, so nothing waiting fires after the player has left.
 */
#include "games/quiz/screens/HomeScreen.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void ShowLoadingGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

// Tells only whether the device has a network; whether the game server is ready is
// WaitForConnection's concern.
bool Offline() { return engine::Application::internetReachability() == engine::Reachability::NotReachable; }

}  // namespace

void ModeButtonMap::SetActive(bool active) const {
  if (!_Button) return;
  _Button->gameObject().setActive(active);
  _Button->setIsEnabled(active);
}

// Not clamped: with a range of 100 to 200, 150 gives 0.5, but 250 gives 1.5 and 50 gives -0.5.
float HomeScreen::XPProgress(int xp, int min, int max) {
  // Equal bounds leave no range to climb: the level's bar is full.
  if (max == min) return 1.f;
  return static_cast<float>(static_cast<double>(xp - min) / static_cast<double>(max - min));
}

void HomeScreen::Start() {
  // Each handler keeps the button object found now, so the keys must have their buttons before
  // Start; a button assigned later is not registered for taps.
  for (const ButtonScreenMap* key : {&_PlayOnlineKey, &_QuickPlayKey, &_PartyModeKey, &_EditProfileKey, &_SettingsKey,
                                     &_HomeBackKey, &_LeaderboardKey, &_ShopKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  // Links mode buttons to this screen's own keys by address, so that SetUpModeButtons can pass a
  // layout colour on to the fill. Only the first map of each mode is linked, and _ModeButtonMap
  // must be filled by now; a reordering of the vector later does no harm, since the pointers lead
  // to the keys.
  for (auto [mode, key] : std::initializer_list<std::pair<RoundMode, ButtonScreenMap*>>{
           {RoundMode::QuickPlay, &_QuickPlayKey}, {RoundMode::PlayOnline, &_PlayOnlineKey}, {RoundMode::PlayWithFriends, &_PartyModeKey}}) {
    auto map = std::ranges::find(_ModeButtonMap, mode, &ModeButtonMap::_Mode);
    if (map != _ModeButtonMap.end()) map->_ButtonScreenMap = key;
  }
  _HomeBackKey.SetActive(false);
}

void HomeScreen::OnDestroy() {
  // The sleep setting is application-wide and WaitForConnection turns sleep off, so it must be
  // given back when the screen goes.
  engine::Application::setSleepTimeout(engine::SleepTimeout::SystemSetting);
  RemoveConnectionListeners();
}

void HomeScreen::AddConnectionListeners() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  if (!connector) return;
  // The hub's listeners go too, so while home is shown a lost connection or failed login is not
  // also handled by them. Clearing home's own first keeps repeated shows from stacking duplicates.
  connector->RemoveAllEventListeners(GameUIManager::kListenerOwner);
  connector->RemoveAllEventListeners(kListenerOwner);
  // Builds one handler per message. The text is kept as a bare pointer, so pass only string
  // literals or others that outlive the listener.
  auto failed = [this](const char* error) {
    return [this, error, alive = alive_.Watch()](const MMOConnector::Event&) {
      if (alive.Gone()) return;
      // Undoes the disabling done by StartOnlineAction, so the player can tap an online mode
      // again.
      SetOnlineButtons(true);
      vintor::QBDebug::LogError(error);
    };
  };
  connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_CONNECTION_LOST, failed("Connection from home Failed"));
  connector->AddActionListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_LOGIN_FAILED, failed("Login from home Failed"));
}

void HomeScreen::RemoveConnectionListeners() {
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->RemoveAllEventListeners(kListenerOwner);
}

void HomeScreen::ShowScreen() {
  AddConnectionListeners();
  if (_ProfileManager) _ProfileManager->UpdateMMOProfile(false);
  _HomeBackKey.SetActive(true);
  engine::Handle<Game> game = Game::Instance();
  if (game && !game->_MusicPlayedOnce) {
    // The flag lives on Game rather than on this screen, so the intro is not repeated on each
    // return home.
    game->_MusicPlayedOnce = true;
    if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Intro, false);
  }
  if (_RoomManager && _RoomManager->_ConnectionRetryScreen) _RoomManager->_ConnectionRetryScreen->gameObject().setActive(false);
  // The challenge is cleared before the two events and the round mode after them, so listeners
  // called during the events find no challenge but can still read the mode of the game being left.
  if (game) game->pCurrentChallenge.reset();
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  if (game) {
    game->pCurrentRoundMode = RoundMode::None;
    game->CurrentRoundStartType = RoundStartType::None;
  }
  if (_Profile && _ProfileManager) _Profile->Init(_ProfileManager->MyProfileData, _ProfileManager, false);
  // Ends the no-sleep state that an online game started from here leaves behind.
  engine::Application::setSleepTimeout(engine::SleepTimeout::SystemSetting);
  if (_Logo) {
    _Logo->gameObject().setActive(true);
    if (_Logo->skeletonData()) _Logo->setAnimation(0, "logo_appear", false);
  }
  // Gives back the online keys a previous start may have disabled. It must come before
  // SetUpModeButtons, which disables the buttons of modes the layout lacks.
  for (const ButtonScreenMap* key : {&_PartyModeKey, &_PlayOnlineKey, &_QuickPlayKey}) key->SetEnabled(true);
  ShowCounters();
  if (_CrownObject) _CrownObject->setActive(false);
  SetText(_CrownsLabel, "");
  if (_XPRangeFill) _XPRangeFill->setFillAmount(0);
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  // The conditional makes a temporary shared_ptr whose life the reference extends, so the settings
  // cannot be freed while the layout is in use below.
  const std::shared_ptr<BKRInitialSettings>& settings = content ? content->Settings() : nullptr;
  if (const HomeButtonLayout* layout = settings ? CurrentHomeBtnLayout(*settings) : nullptr) SetUpModeButtons(*layout);
  // Comes last because the base reads the entrance order that SetUpModeButtons has just rebuilt.
  // With pSkipAnimation set it also calls OnAnimationCompleted right here, so the bar must already
  // have been emptied.
  GenericScreen::ShowScreen();
}

void HomeScreen::ShowCounters() {
  const std::optional<PlayerInfo>* info = _ProfileManager ? &_ProfileManager->MyPlayerInfo : nullptr;
  // The manager, the info and its stats can each be missing; any gap blanks all five labels, the
  // level included, so that no number of an earlier show stays.
  if (!info || !*info || !(*info)->Stats) {
    for (const auto& label : {_CoinsCount, _GemsCount, _RevealCount, _LevelNameLbl, _LevelNumLbl}) SetText(label, kNoValue);
    return;
  }
  const PlayerInfo& player = **info;
  SetText(_CoinsCount, std::to_string(player.Stats->Coins));
  SetText(_GemsCount, std::to_string(player.Stats->Gems));
  SetText(_RevealCount, std::to_string(player.Stats->RevealCount));
  SetText(_LevelNameLbl, player.LevelName);
  SetText(_LevelNumLbl, "Lv. " + std::to_string(player.Level));
}

// Takes every mode button's entry out of the entrance list, then appends the listed ones in layout
// order. From logo, quick, online, party and a layout of party, quick, the result is logo, party,
// quick. Entries of other elements keep their order and come first.
void HomeScreen::SetUpModeButtons(const HomeButtonLayout& layout) {
  struct Entry {
    ElementAnimation animation;
    std::size_t index;
  };
  std::vector<Entry> entries;
  for (ModeButtonMap& map : _ModeButtonMap) {
    auto button = std::ranges::find(layout.Buttons, map._Mode, &HomeButton::Mode);
    std::optional<ElementAnimation> entry;
    const engine::Handle<engine::GameObject> object = map._Button ? engine::handleOf(map._Button->gameObject()) : nullptr;
    // The check on the object matters: a map without a button would otherwise match an entry whose
    // own element is null and remove it.
    if (auto found = std::ranges::find(_AnimatedElementsOrder, object, &ElementAnimation::AnimatedElement);
        object && found != _AnimatedElementsOrder.end()) {
      // Copied before the erase, which invalidates `found`.
      entry = *found;
      _AnimatedElementsOrder.erase(found);
    }
    if (button == layout.Buttons.end()) {
      map.SetActive(false);
      continue;
    }
    if (entry) entries.push_back({*entry, static_cast<std::size_t>(button - layout.Buttons.begin())});
    // The settings hold the colour without its leading "#". If it cannot be parsed, the button
    // stays in use with the colours it had.
    if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + button->Color)) {
      if (map._ButtonScreenMap) map._ButtonScreenMap->FillColor = *colour;
      if (map._SpriteBtn) KR_Util::SetSpriteColor(*map._SpriteBtn, *colour);
    } else {
      vintor::QBDebug::LogError("Color code parse was not successfull : " + button->Color);
    }
    if (map._Label) {
      map._Label->setText(button->Name);
      engine::Transform& place = map._Label->transform();
      place.setLocalPosition({button->PosX, button->PosY, place.position().z});
      map._Label->setSize(static_cast<int>(button->Width), static_cast<int>(button->Height));
    }
  }
  // The index is the button's place in the layout. Two maps of the same mode share an index, and
  // the stable sort keeps them in the order of _ModeButtonMap.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  for (const Entry& entry : entries) _AnimatedElementsOrder.push_back(entry.animation);
}

void HomeScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  // Without player info the bar stays at the 0 that ShowScreen gave it.
  if (!_ProfileManager || !_ProfileManager->MyPlayerInfo) return;
  const PlayerInfo& player = *_ProfileManager->MyPlayerInfo;
  const int xp = player.Stats ? player.Stats->XP : 0;
  vintor::QBDebug::Log("**** XP " + std::to_string(xp) + " range= " + std::to_string(player.XPRange.Min) + "-" +
                       std::to_string(player.XPRange.Max));
  startRoutine(FillXP(XPProgress(xp, player.XPRange.Min, player.XPRange.Max)), "xp");
}

// Grows linearly: for a target of 0.5, 0.4 s into the 0.8 s the bar stands at 0.25. The loop ends
// before showing the full share, so the last line sets the exact target.
engine::Routine HomeScreen::FillXP(float target) {
  for (float elapsed = 0; elapsed < kXPFillSeconds; elapsed += engine::Time::deltaTime()) {
    if (_XPRangeFill) _XPRangeFill->setFillAmount(target * (elapsed / kXPFillSeconds));
    co_await engine::nextFrame();
  }
  if (_XPRangeFill) _XPRangeFill->setFillAmount(target);
}

// Quick play is left out because its tap does not go through the connection wait.
void HomeScreen::SetOnlineButtons(bool enabled) {
  _PartyModeKey.SetEnabled(enabled);
  _PlayOnlineKey.SetEnabled(enabled);
}

void HomeScreen::GoTo(const ButtonScreenMap& key) {
  FillFrom(key);
  ChangeTo(key);
}

void HomeScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("HomeScreen::OnClick");
  // Drops taps during a fade or while the screen is transparent, so a second tap in mid-change
  // cannot start another one.
  if (!AcceptsTaps()) return;
  PlayTap();
  // Back and settings are handled ahead of the network check, which returns early; moved below it
  // they would stop working offline.
  if (IsKey(_HomeBackKey, tapped)) {
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false, "Home button tapped");
    quenbrook::GameLoader::UnloadGame(nullptr);
    return;
  }
  if (IsKey(_SettingsKey, tapped)) return GoTo(_SettingsKey);
  if (Offline()) return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
  if (IsKey(_PlayOnlineKey, tapped)) {
    StartOnlineAction(_PlayOnlineKey, [this] { OnPlayOnline(); });
  } else if (IsKey(_QuickPlayKey, tapped)) {
    if (engine::Handle<Game> game = Game::Instance()) game->pIsSinglePlayer = true;
    ShowLoadingGear(true);
    // Quick play sets its mode straight away, whereas online play waits until a room has been
    // joined.
    PlayerProfile::set_round_mode(PlayerProfile::QuickplayMode);
    GoTo(_QuickPlayKey);
  } else if (IsKey(_PartyModeKey, tapped)) {
    StartOnlineAction(_PartyModeKey, [this] { OnPlayWithFriends(); });
  } else if (IsKey(_EditProfileKey, tapped)) {
    // The change keeps the fill's colour and start of the change before it.
    ChangeTo(_EditProfileKey);
  } else if (IsKey(_LeaderboardKey, tapped)) {
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_home_leaderboard", nullptr);
    GoTo(_LeaderboardKey);
  } else if (IsKey(_ShopKey, tapped)) {
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_home_store", nullptr);
    GoTo(_ShopKey);
  }
}

// Both online keys are disabled so that a second tap cannot replace the parked action. The action
// is stored before the routine starts, since with a ready connection the routine runs it without
// waiting a frame.
void HomeScreen::StartOnlineAction(const ButtonScreenMap& key, std::function<void()> action) {
  ShowLoadingGear(true);
  SetOnlineButtons(false);
  FillFrom(key);
  mPlayAction = std::move(action);
  startRoutine(WaitForConnection(), "connect");
}

engine::Routine HomeScreen::WaitForConnection() {
  if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->ConnectToServer(true);
  while (true) {
    // Looked up afresh every frame, so a connector that appears or is replaced during the wait is
    // picked up.
    engine::Handle<MMOConnector> connector = MMOConnector::Instance();
    if (connector && connector->pIsReady) break;
    co_await engine::nextFrame();
  }
  engine::Application::setSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Moved out of the member before the call: the action may lead to HideScreen, which clears
  // mPlayAction and would otherwise destroy the function while it runs.
  std::function<void()> action = std::exchange(mPlayAction, nullptr);
  if (action) action();
}

void HomeScreen::OnPlayOnline() {
  if (!_RoomManager) return;
  // The answer may arrive after the screen is destroyed, so the watch is checked before any member
  // is touched.
  _RoomManager->JoinRandomRoom([this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*, const std::string&) {
    if (alive.Gone()) return;
    // A failed join puts the menu back as it was before the tap: gear off, online keys on. The
    // round mode is written only on success, so a failure leaves the earlier one in place.
    if (!ok) {
      ShowLoadingGear(false);
      SetOnlineButtons(true);
      return;
    }
    PlayerProfile::set_round_mode(PlayerProfile::OnlineMode);
    ChangeTo(_PlayOnlineKey);
  });
}

void HomeScreen::OnPlayWithFriends() {
  // The flag limits the funnel step to the first tap for as long as it stays set; later taps only
  // change the screen.
  if (!PlayerProfile::party_mode_button_tapped) {
    PlayerProfile::party_mode_button_tapped = true;
    BKR_AnalyticsEventManager::LogFunnel("01_play_with_friends_button_tapped");
  }
  ChangeTo(_PartyModeKey);
}

void HomeScreen::HideScreen() {
  GenericScreen::HideScreen();
  RemoveConnectionListeners();
  if (_Logo) _Logo->gameObject().setActive(false);
  _HomeBackKey.SetActive(false);
  // Stops the entrance, the bar and the connection wait together. Clearing the action as well
  // means a later wait cannot pick up a stale one.
  stopAllRoutines();
  mPlayAction = nullptr;
}

}  // namespace jollivo::bekora
