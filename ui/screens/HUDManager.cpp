/*
 * Drives the heads-up layer for screens that need no reference to it: the static operations look
 * up the current manager and pass the request to its title bar, tab bar or counters, skipping a
 * part that is absent. The tab bar reports back through the callbacks given to LoadTabs:
 * OnTabSelected handles a move to another tab, OnTabClick a tap. Both ask ScreenManager for the
 * tab's screen, subject to mShouldAllScreenTransitionOnTabChange. lastSelectedTab_ tells a real
 * move from a repeated report. Awake has to register the instance before the static operations can
 * find it.
 */
#include "ui/screens/HUDManager.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "social/ProfileScreen.h"
#include "social/QBBadgeNotificationManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/FeedbackManager.h"

namespace quenbrook::screens {

namespace {

using Bus = core::GameActionManager;

constexpr int kMainTabCount = 3;  // one per QBMainTabBarType
constexpr int kShownCoins = 1000;
constexpr int kShownCash = 10;

TitleHUD* TitleBar() {
  engine::Handle<HUDManager> manager = HUDManager::Instance();
  return manager ? manager->TitleHUDUI.get() : nullptr;
}

TabBarView* MainBar() {
  engine::Handle<HUDManager> manager = HUDManager::Instance();
  return manager ? manager->TabBar.get() : nullptr;
}

// An inactive ancestor counts as hidden here; the loading paths below test activeSelf, the bar's
// own switch, instead.
bool IsShown(const TabBarView* bar) { return bar && bar->gameObject().activeInHierarchy(); }

void ClearConversationBadges() {
  QBBadgeNotificationManager::Instance().RemoveEphemeralNotification(QBBadgeNotificationManager::kConversations);
}

}  // namespace

void HUDManager::Awake() {
  // Must precede HideAllHUD below, which reaches the manager through Instance() and returns
  // without hiding a thing if there is none.
  RegisterInstance();
  // The click handlers can outlive this manager, so they hold a handle and check it before calling
  // in.
  engine::Handle<HUDManager> self = engine::handleOf(*this);
  if (AvatarDispUI)
    engine::ui::EventListener::get(AvatarDispUI->gameObject()).onClick.add([self](engine::GameObject&) {
      if (self) self->OnAvatarClick();
    });
  if (FeedbackButton)
    engine::ui::EventListener::get(*FeedbackButton).onClick.add([self](engine::GameObject&) {
      if (self) self->OnFeedbackClick();
    });
  HideAllHUD();
}

void HUDManager::Start() { Bus::GameScreenStateActions::OnHUDManagerLoaded.raise(); }

// --- the title bar ---

void HUDManager::ShowTitleHUD(const std::string& title, Callback onBackButton, Callback onNextButton,
                              const std::string& nextBtnIcon, const std::string& subTitle, bool shouldShowLogo,
                              Callback onHUDBtnClick, bool shouldShowHUDWithProfile) {
  if (TitleHUD* bar = TitleBar())
    bar->Show(title, std::move(onBackButton), std::move(onNextButton), nextBtnIcon, subTitle, shouldShowLogo,
              std::move(onHUDBtnClick), shouldShowHUDWithProfile);
}

void HUDManager::ShowNavigationBar(const std::string& title, Callback onBackButton, Callback onNextButton,
                                   const std::string& nextBtnIcon, const std::string& subTitle, bool shouldShowLogo,
                                   Callback onHUDBtnClick, bool shouldShowHUDWithProfile) {
  ShowTitleHUD(title, std::move(onBackButton), std::move(onNextButton), nextBtnIcon, subTitle, shouldShowLogo,
               std::move(onHUDBtnClick), shouldShowHUDWithProfile);
}

void HUDManager::RefreshTitleHUD(const std::string& title, const std::string& subTitle,
                                 const std::string& nextBtnIcon) {
  if (TitleHUD* bar = TitleBar()) bar->Refresh(title, subTitle, nextBtnIcon);
}

void HUDManager::ShowNextButtonInTitleHUD(bool value) {
  if (TitleHUD* bar = TitleBar()) bar->ShowNextButton(value);
}

void HUDManager::SetNextNavigationBar(const std::string& icon) {
  if (TitleHUD* bar = TitleBar()) bar->SetNextButton(icon, -1, 40);
}

void HUDManager::SetNextButtonBadge(const std::string& category) {
  if (TitleHUD* bar = TitleBar()) bar->SetBadgeCategory(category);
}

void HUDManager::SetTitleBarSubTitleText(const std::string& text) {
  if (TitleHUDUI) TitleHUDUI->UpdateSubTitleText(text);
}

engine::Handle<engine::GameObject> HUDManager::GetBackBtnInTitleBarSceneObject() const {
  return TitleHUDUI ? TitleHUDUI->GetBackBtnSceneObject() : engine::Handle<engine::GameObject>();
}

// --- the HUD as a whole and the top HUD ---

void HUDManager::HideAllHUD() {
  engine::Handle<HUDManager> manager = Instance();
  if (!manager) return;
  if (manager->TopHUD) manager->TopHUD->setActive(false);
  ShowTabBar(false);
  if (manager->TitleHUDUI) manager->TitleHUDUI->gameObject().setActive(false);
}

void HUDManager::ShowHUD(HUDType hType, bool showSocial) {
  // The cases only turn parts on: TabOnly leaves a top HUD that is already showing in place.
  switch (hType) {
    case HUDType::TopHUDOnly:
      ShowTopHud(showSocial);
      break;
    case HUDType::TopHUDWithTab:
      ShowTopHud(showSocial);
      ShowTabBar(true);
      break;
    case HUDType::TabOnly:
      ShowTabBar(true);
      break;
  }
}

void HUDManager::ShowTopHud(bool showSocial) {
  engine::Handle<HUDManager> manager = Instance();
  if (!manager) return;
  if (manager->TopHUD) manager->TopHUD->setActive(true);
  if (manager->AvatarDispUI)
    manager->AvatarDispUI->PopulateAvatar(PlayerProfile::Id().value_or(""), core::models::OnlineStatus::Online);
  // Both counters go back to the fixed figures on each call, so an UpdateHUD value has to be set
  // after this one to stay visible.
  if (manager->CoinHUD) manager->CoinHUD->UpdateHUD(kShownCoins);
  if (manager->CashHUD) manager->CashHUD->UpdateHUD(kShownCash);
  if (manager->SocialButtonHUD) manager->SocialButtonHUD->setActive(showSocial);
}

void HUDManager::UpdateHUD(int currencyType, int value) {
  engine::Handle<HUDScript> counter = currencyType == 0 ? CoinHUD : CashHUD;
  if (counter) counter->UpdateHUD(value);
}

void HUDManager::UpdateAvatar(std::shared_ptr<engine::Texture> texture) {
  if (AvatarDispUI) AvatarDispUI->SetDisplayTexture(std::move(texture));
}

void HUDManager::OnAvatarClick() {
  quenbrook::ScreenManager& screens = quenbrook::ScreenManager::Instance();
  // Recorded before ShowScreen, while the current type is still the screen the player is leaving.
  ProfileScreen::SetVia(screens.CurrentScreenType());
  screens.ShowScreen(ScreenType::Profile, true, {}, true, false);
}

void HUDManager::OnFeedbackClick() { ui::FeedbackManager::ShowFeedback(false); }

// --- the main tab bar ---

void HUDManager::LoadMainTabs(int scrollIndex) {
  engine::Handle<HUDManager> self = engine::handleOf(*this);
  // TabBar is used unchecked: both callers, ShowTabBar(bool) and SwitchToTab, test it first.
  TabBar->LoadTabs(
      kMainTabCount,
      [self](int index) {
        if (self) self->OnTabSelected(index);
      },
      [self](TabBarButton& tab) {
        if (self) self->OnTabUpdate(tab);
      },
      [self](TabBarButton& tab) {
        if (self) self->OnTabClick(tab);
      },
      scrollIndex);
}

void HUDManager::ShowTabBar(bool value) {
  engine::Handle<HUDManager> manager = Instance();
  if (!manager || !manager->TabBar) return;
  TabBarView& bar = *manager->TabBar;
  if (!value) return bar.Hide();
  // A bar already switched on is left alone with its tabs and selection; a hidden one is loaded,
  // starting from the index it reports.
  if (!bar.gameObject().activeSelf()) manager->LoadMainTabs(bar.SelectedIndex());
}

void HUDManager::ShowTabBar(std::vector<engine::Handle<engine::GameObject>> tabViews, bool value) {
  if (!TabBar) return;
  if (!value) return TabBar->Hide();
  if (TabBar->gameObject().activeSelf()) return;
  engine::Handle<HUDManager> self = engine::handleOf(*this);
  // Passes no click handler, unlike LoadMainTabs, just the selection and update ones.
  TabBar->LoadTabs(
      std::move(tabViews),
      [self](int index) {
        if (self) self->OnTabSelected(index);
      },
      [self](TabBarButton& tab) {
        if (self) self->OnTabUpdate(tab);
      });
}

void HUDManager::SwitchToTab(int tabIndex) {
  if (tabIndex < 0 || !TabBar) return;
  // A hidden bar is loaded first, with the wanted tab as its scroll index, and then goes through
  // the same selection as a visible one.
  if (!TabBar->gameObject().activeSelf()) LoadMainTabs(tabIndex);
  TabBar->SelectTab(tabIndex, false);
}

void HUDManager::ShowSelectedTabBarFor(QBMainTabBarType tab) {
  if (!TabBar) return;
  // With the flag down, a selection reported during HightLightTab still updates lastSelectedTab_
  // but returns before it shows a screen or logs. A later report of the same tab is then no change
  // either.
  mShouldAllScreenTransitionOnTabChange = false;
  if (!TabBar->gameObject().activeSelf()) TabBar->gameObject().setActive(true);
  TabBar->HightLightTab(int(tab), false);
  mShouldAllScreenTransitionOnTabChange = true;
}

void HUDManager::SetAllowScreenChangeOnTabSelect(bool value) {
  if (engine::Handle<HUDManager> manager = Instance()) manager->mShouldAllScreenTransitionOnTabChange = value;
}

bool HUDManager::IsTabsActive() { return IsShown(MainBar()); }

bool HUDManager::IsShowingGameTab() {
  TabBarView* bar = MainBar();
  // False while the bar is hidden, although CurrentActiveTab answers Game then.
  // AndroidBackKeyManager::ShowQuit depends on the difference: for a registered player outside
  // create mode, a hidden bar leads back to the Game tab, not to the quit prompt.
  return IsShown(bar) && bar->SelectedIndex() == int(QBMainTabBarType::Game);
}

int HUDManager::CurrentActiveTab() {
  TabBarView* bar = MainBar();
  return IsShown(bar) ? bar->SelectedIndex() : int(QBMainTabBarType::Game);
}

engine::Handle<engine::GameObject> HUDManager::GetTabBarSceneObjectFor(int tab) const {
  // With three buttons, 0 to 2 are accepted; -1, 3 and an empty slot give no object.
  if (!TabBar || tab < 0 || tab >= int(TabBar->buttonList.size()) || !TabBar->buttonList[tab]) return {};
  return engine::handleOf(TabBar->buttonList[tab]->gameObject());
}

void HUDManager::OnTabSelected(int tabIndex) {
  // The bar turns the tab's toggle on before it reports the selection, so its selected index
  // is already this one: the change is judged against the tab the last selection moved to.
  const int previous = std::exchange(lastSelectedTab_, tabIndex < 0 ? lastSelectedTab_ : tabIndex);
  // Only a change of tab moves screens. A bar shown again reports the tab it already shows, and
  // the screen on it may be one of that tab's own (the chat a picker opened); a tap on the
  // current tab is the click's to handle.
  if (tabIndex < 0 || tabIndex == previous || !mShouldAllScreenTransitionOnTabChange) return;
  quenbrook::ScreenManager& screens = quenbrook::ScreenManager::Instance();
  std::string tabName;
  // An index past the three main tabs matches no case, so tabName stays empty and nothing is
  // logged.
  switch (QBMainTabBarType(tabIndex)) {
    case QBMainTabBarType::Friends:
      screens.ShowScreen(ScreenType::Contacts, false, {}, true, false);
      tabName = "friends_tab";
      break;
    case QBMainTabBarType::Chat:
      // Done here and in OnTabClick, so with switching on, a tap on the already selected Chat tab
      // clears the badges too.
      ClearConversationBadges();
      screens.ShowScreen(ScreenType::ConversationList, true, {}, true, false);
      tabName = "chat_tab";
      break;
    case QBMainTabBarType::Game:
      screens.ShowScreen(ScreenType::Home, false, {}, true, false);
      tabName = "game_tab";
      break;
  }
  if (!tabName.empty())
    GameAnalyticsEventTracker::Instance().LogUIOpen(QBConstants::PlatformAppName, "main_tab", tabName, "");
}

void HUDManager::OnTabClick(TabBarButton& tab) {
  const int index = tab.TabIndex;
  if (index < 0) return;
  // The bus carries the tab's type: an index past the main tabs has none.
  if (index < kMainTabCount) Bus::UIActions::OnTabClicked.raise(QBMainTabBarType(index));
  // Tested after the raise, so listeners on the bus hear of taps even while screen switching is
  // off.
  if (!mShouldAllScreenTransitionOnTabChange) return;
  quenbrook::ScreenManager& screens = quenbrook::ScreenManager::Instance();
  // Unlike the selection path, this one makes no comparison with the previous tab, so a tap on the
  // current tab also jumps to its home screen.
  switch (QBMainTabBarType(index)) {
    case QBMainTabBarType::Game:
      screens.JumpToScreen(ScreenType::Home, false, false, {}, true);
      break;
    case QBMainTabBarType::Chat:
      ClearConversationBadges();
      screens.JumpToScreen(ScreenType::ConversationList, true, false, {}, true);
      break;
    case QBMainTabBarType::Friends:
      screens.JumpToScreen(ScreenType::Contacts, true, false, {}, true);
      break;
  }
}

}  // namespace quenbrook::screens
