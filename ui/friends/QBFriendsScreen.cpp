#include "ui/friends/QBFriendsScreen.h"

#include "base/texts/MessageTexts.h"
#include "shell/screens/HUDManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::friends {

QBFriendsScreen::QBFriendsScreen() { Screen = ScreenType::Contacts; }

void QBFriendsScreen::OnEnable() {
  screens::HUDManager::ShowNavigationBar(HUDTitle::Friends(), nullptr, nullptr, "", "", false, nullptr, true);
  // Shown again on the way back from the invite screen, which took the bar to the Game tab.
  quenbrook::HUDManager::ShowTabBar(QBMainTabBarType::Friends);
  ScreenLoaded();
}

}  // namespace quenbrook::friends
