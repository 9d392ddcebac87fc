#pragma once
// The main scene's heads-up layer: the title bar, the main tab bar (Game, Chat, Friends), the
// top HUD with the player's avatar, the coin and cash counters and the social button, and a
// feedback button. Screens configure it through the class-level operations when they show;
// each of them does nothing while no manager is up. While it lives it is the app-wide
// quenbrook::HUDManager (shell/screens/HUDManager.h).
//
// Guarantees:
// - Waking hides the whole HUD; starting raises OnHUDManagerLoaded, which the screen manager
//   answers with OnScreenManagerReady (the main scene's handshake).
// - A tab's selection shows its home screen (Game: Home, Chat: the conversation list in edit
//   mode, Friends: Contacts), unless screen switching is off; a tap on a tab raises
//   UIActions.OnTabClicked with the tab's type and jumps to that home. A "main_tab" UI-open
//   event is logged only when the selection moved to another tab.
// - ShowSelectedTabBarFor marks a tab selected without switching screens.
//
//   HUDManager::ShowNavigationBar("Friends", [] { back(); }, nullptr, "", "", false, nullptr, false);
//   HUDManager::ShowHUD(HUDType::TopHUDWithTab, true);
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "social/ProfileDisplay.h"
#include "shell/screens/HUDManager.h"
#include "ui/screens/HUDScript.h"
#include "ui/screens/HUDTypes.h"
#include "ui/screens/TabBarView.h"
#include "ui/screens/TitleHUD.h"

namespace quenbrook::screens {

class HUDManager : public quenbrook::HUDManager {
 public:
  using Callback = TitleHUD::Callback;

  engine::Handle<engine::GameObject> TopHUD;
  engine::Handle<TabBarView> TabBar;
  engine::Handle<ProfileDisplay> AvatarDispUI;
  engine::Handle<engine::GameObject> SocialButtonHUD;
  engine::Handle<HUDScript> CoinHUD;
  engine::Handle<HUDScript> CashHUD;
  engine::Handle<TitleHUD> TitleHUDUI;
  engine::Handle<engine::GameObject> FeedbackButton;  // may be none
  bool mShouldAllScreenTransitionOnTabChange = true;

  // The face's instance (the first manager that woke and is not destroyed), none when that is
  // not a HUD manager.
  static engine::Handle<HUDManager> Instance() {
    return engine::handleCast<HUDManager>(quenbrook::HUDManager::Instance());
  }

  // --- the title bar ---
  static void ShowTitleHUD(const std::string& title, Callback onBackButton, Callback onNextButton,
                           const std::string& nextBtnIcon, const std::string& subTitle, bool shouldShowLogo,
                           Callback onHUDBtnClick, bool shouldShowHUDWithProfile);
  // The same as ShowTitleHUD: the form most screens call.
  static void ShowNavigationBar(const std::string& title, Callback onBackButton, Callback onNextButton,
                                const std::string& nextBtnIcon, const std::string& subTitle, bool shouldShowLogo,
                                Callback onHUDBtnClick, bool shouldShowHUDWithProfile);
  static void RefreshTitleHUD(const std::string& title, const std::string& subTitle, const std::string& nextBtnIcon);
  static void ShowNextButtonInTitleHUD(bool value);
  static void SetNextNavigationBar(const std::string& icon);
  static void SetNextButtonBadge(const std::string& category);
  void SetTitleBarSubTitleText(const std::string& text);
  engine::Handle<engine::GameObject> GetBackBtnInTitleBarSceneObject() const;

  // --- the HUD as a whole and the top HUD ---
  static void HideAllHUD();
  static void ShowHUD(HUDType hType, bool showSocial);
  // The local player's avatar, coins 1000 and cash 10, the social button as asked.
  static void ShowTopHud(bool showSocial);
  // Currency type 0 is coins, any other cash.
  void UpdateHUD(int currencyType, int value);
  void UpdateAvatar(std::shared_ptr<engine::Texture> texture);

  // --- the main tab bar ---
  // False hides the bar; true loads a hidden one with the previously selected tab (or Game).
  static void ShowTabBar(bool value);
  using quenbrook::HUDManager::ShowTabBar;  // (QBMainTabBarType): SwitchToTab
  void ShowTabBar(std::vector<engine::Handle<engine::GameObject>> tabViews, bool value);
  void SwitchToTab(int tabIndex) override;
  void ShowSelectedTabBarFor(QBMainTabBarType tab);
  static void SetAllowScreenChangeOnTabSelect(bool value);
  static bool IsTabsActive();
  static bool IsShowingGameTab();
  // The selected tab while the bar is shown, else 0 (Game).
  static int CurrentActiveTab();
  // The tab's object (none outside the bar).
  engine::Handle<engine::GameObject> GetTabBarSceneObjectFor(int tab) const;

  // The bar's callbacks.
  void OnTabSelected(int tabIndex);
  void OnTabUpdate(TabBarButton&) {}  // the main bar's tabs come as the scene built them
  void OnTabClick(TabBarButton& tab);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadMainTabs(int scrollIndex);
  void OnAvatarClick();
  void OnFeedbackClick();

  int lastSelectedTab_ = -1;  // the tab the last selection moved to
};

}  // namespace quenbrook::screens
