// ScreenManager::Initialize: the first screen of the main scene, chosen by the tutorial.
#include "base/profile/PlayerProfile.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/game/GameLoader.h"
#include "ui/screens/ScreenManager.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook::screens {
namespace {

constexpr int kScreenTypes = 32;

// Tries the enum values 0 to 31 by name, case included; nullopt leaves the caller with its own
// target.
std::optional<ScreenType> ParseScreenType(const std::string& name) {
  for (int i = 0; i < kScreenTypes; ++i)
    if (ScreenTypeName(ScreenType(i)) == name) return ScreenType(i);
  return std::nullopt;
}

// Home needs both a registered player and a loaded item that is a game package or a sub game. A
// registered player with nothing loaded still gets Onboarding.
ScreenType WithoutTutorial() {
  const std::shared_ptr<GameItem>& item = GameLoader::LoadedItem();
  const bool backFromGame = item && (item->IsGamePackage() || item->IsSubGame());
  return PlayerProfile::IsRegistered() && backFromGame ? ScreenType::Home : ScreenType::Onboarding;
}

}  // namespace

void ScreenManager::Initialize() {
  engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
  ScreenType target = WithoutTutorial();
  // HasCompletedTutorial is also false before the steps have loaded, so the step's screen may be
  // asked for that early.
  if (tutorial && !tutorial->HasCompletedTutorial() && GameSettingsManager::ForceFTUEFlow()) {
    // A screen word that names no screen keeps the target above.
    if (std::optional<ScreenType> named = ParseScreenType(tutorial->CurrentStepScreen())) target = *named;
    // SubGame is not shown itself: the step's item becomes the loaded one and Home opens in its
    // place.
    if (target == ScreenType::SubGame) {
      GameLoader::SetLoadedItem(GameItemManager::GetGame(tutorial->CurrentStepItem()));
      target = ScreenType::Home;
    }
  }
  quenbrook::ScreenManager::Instance().ShowScreen(target, true, {}, false, false);
}

}  // namespace quenbrook::screens
