/*
 * Offers the two offline matches and starts the chosen one. Start wires the buttons, OnEnable
 * refreshes the player's name and avatar at each showing, and both match buttons go through
 * StartPractice, which sets the shared match settings and then loads the match scene.
 */
#include "games/lane/menu/HC_PracticeScreenScript.h"

#include "base/profile/PlayerProfile.h"
#include "engine/Time.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/InGameScene.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// An offline match of `type` in `mode`, from the menu.
void StartPractice(const char* type, bool againstTheBot, quenbrook::GameMode mode) {
  // These settings are static and outlive the menu scene, which is how the choice reaches the
  // match. They must all be set before the scene loads.
  PlayerProfile::round_type = type;
  PlayerProfile::round_start_type = "new";
  MyGameManager::PlayButtonTap();
  // Off for both kinds of match; isAIMode alone tells the bot match from the two-player one.
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = againstTheBot;
  // Clears any pause or changed speed left over, so the match starts at normal speed.
  engine::Time::setTimeScale(1);
  HC_MatchEndAPI::Instance().StartMatch(mode);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

}  // namespace

void HC_PracticeScreenScript::Start() {
  // Wired in Start, which runs once; in OnEnable each showing would add another handler and one
  // tap would act several times. The handlers hold a plain this, so the watch makes them do
  // nothing once the screen is gone.
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (HC_PracticeScreenScript::*act)()) {
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_VsPlayerButton, &HC_PracticeScreenScript::VsPlayerButtonOnTap);
  bind(m_VsBotButton, &HC_PracticeScreenScript::VsBotButtonOnTap);
  bind(m_HomeButton, &HC_PracticeScreenScript::HomeButtonOnTap);
}

void HC_PracticeScreenScript::OnEnable() {
  if (lbl_PayerName) lbl_PayerName->setText(quenbrook::PlayerProfile::PlayerName().value_or(""));
  if (spr_PlayeriCon) spr_PlayeriCon->setActive(false);
  if (!txt_PlayeriCon) return;
  txt_PlayeriCon->gameObject().setActive(true);
  Hornclash::HC_Util::ShowOwnRenderedAvatar(txt_PlayeriCon, kAvatarHeight);
}

void HC_PracticeScreenScript::VsPlayerButtonOnTap() { StartPractice("vs_player", false, quenbrook::GameMode::Local); }

void HC_PracticeScreenScript::VsBotButtonOnTap() { StartPractice("vs_bot", true, quenbrook::GameMode::Solo); }

// Loads no scene: the menu is still there underneath, and showing the screen again runs OnEnable.
void HC_PracticeScreenScript::HomeButtonOnTap() {
  MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

Handle<HC_PracticeScreenScript> BuildPracticeScreen(GameObject& parent, int depth) {
  auto object = LaneObject("PracticeScreen", parent);
  LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  LaneSprite("Panel", *object, "HC_Popup", 580, 800, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Title", *object, "PRACTICE", {0, 320, 0}, depth + 2, 40);
  auto avatar = LaneObject("Avatar", *object, {0, 140, 0});
  auto sprite = LaneSprite("Sprite", *avatar, "HC_Avatar", 200, 200, false, {}, depth + 2);
  auto picture = avatar->addComponent<engine::ui::TextureWidget>();
  picture->setSize(200, 200);
  picture->setDepth(depth + 3);
  auto name = LaneLabel("Name", *object, "", {0, 0, 0}, depth + 2, 32);
  auto vsPlayer = LaneButton("VsPlayer", *object, "Blue_Button_Full", "Two players", 360, 96, {0, -120, 0}, depth + 2);
  auto vsBot = LaneButton("VsBot", *object, "HC_Button", "Vs computer", 360, 96, {0, -240, 0}, depth + 2);
  auto home = LaneButton("Home", *object, "HC_Button", "Back", 200, 80, {0, -310, 0}, depth + 2);
  // The button handles must be set before Start runs, because it skips an empty one and does not
  // try again.
  auto screen = object->addComponent<HC_PracticeScreenScript>();
  screen->m_VsPlayerButton = vsPlayer;
  screen->m_VsBotButton = vsBot;
  screen->m_HomeButton = home;
  screen->txt_PlayeriCon = picture;
  screen->spr_PlayeriCon = ObjectOf(sprite);
  screen->lbl_PayerName = name;
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
