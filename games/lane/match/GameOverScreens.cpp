#include "games/lane/match/GameOverScreens.h"

#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/InGameScene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane {

using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

quenbrook::GameAnalyticsEventTracker& Tracker() { return quenbrook::GameAnalyticsEventTracker::Instance(); }

void Sound(MyGameManager::Clip MyGameManager::*clip) {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX((*host).*clip, false);
}

void ArenaLabels(const Handle<engine::ui::Label>& index, const Handle<engine::ui::Label>& name) {
  auto arena = PlayerProfile::CurrentAreana();
  if (!arena) return;
  if (index) index->setText(arena->AreanaIndexName().value_or(""));
  if (name) name->setText(arena->Name().value_or(""));
}

std::string NameOf(const Handle<HC_PlayerScript>& side) {
  return side && side->lbl_PlayerName ? side->lbl_PlayerName->text() : "";
}

// A move of `seconds` on the toolkit's ease-out curve, in game time.
void Slide(engine::GameObject& object, float seconds, Vector3 to) {
  auto move = engine::ui::PositionTween::begin(object, seconds, to);
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

void Fade(engine::GameObject& object, float seconds, float alpha) {
  engine::ui::AlphaTween::begin(object, seconds, alpha)->ignoreTimeScale = false;
}

template <class W>
void SetAlpha(const Handle<W>& widget, float alpha) {
  if (!widget) return;
  if (auto look = widget->gameObject().template getComponent<engine::ui::Widget>()) look->setAlpha(alpha);
}

}  // namespace

namespace GameOver {

void LogRoundEnded() {
  const std::string& type = PlayerProfile::round_type;
  const bool pvp = type == "vs_pvp_player" || type == "vs_pvp_bot";
  if (type != "vs_player" && type != "vs_bot" && !pvp) return;
  const bool bot = type == "vs_bot" || type == "vs_pvp_bot";
  quenbrook::GameAnalyticsEventTracker::Round round;
  round.roundId = std::to_string(PlayerProfile::round_Id);
  round.roundMode = type;
  round.roundStartType = PlayerProfile::round_start_type;
  round.adultPlayers = bot ? 1 : 2;
  round.botPlayers = bot ? 1 : 0;
  round.levelFirstPlay = !pvp && PlayerProfile::isTutorailMode();
  round.result = PlayerProfile::round_result;
  round.stars = PlayerProfile::round_star;
  auto arena = PlayerProfile::CurrentAreana();
  round.level = arena ? arena->AreanaIndexName().value_or("") : "";
  round.roundNum = 1;
  Tracker().LogRoundEnded(Hornclash::EventParameterMapping::APP_NAME, round, {});
}

void LogScreenOpen(MatchOutcome outcome) {
  PlayerProfile::ui_type = "screen";
  PlayerProfile::ui_name = outcome == MatchOutcome::Tie    ? "scr_game_end_tie"
                           : outcome == MatchOutcome::Lost ? "scr_game_end_defeat"
                                                           : "scr_game_end_victory";
  Tracker().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME, PlayerProfile::ui_type, PlayerProfile::ui_name, "");
}

void ShowLocalAvatar(const Handle<engine::ui::TextureWidget>& picture, const Handle<engine::GameObject>& sprite,
                     int height) {
  if (sprite) sprite->setActive(false);
  if (!picture) return;
  picture->gameObject().setActive(true);
  picture->setAlpha(1);
  Handle<engine::ui::TextureWidget> target = picture;
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [target, height](std::shared_ptr<engine::Texture> rendered) {
    if (!target || !rendered) return;
    target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(rendered));
    Hornclash::HC_Util::SetObjectBySizeHeight(height, target->gameObject());
  });
}

void KeepRoundAndStep() {
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  int& step = PlayerProfile::ftue_step_no;
  if (step != 6 && step != 9) return;
  ++step;
  PlayerProfile::ftue_step_name = Hornclash::GameConfig::listTutorial[size_t(step - 1)];
  Tracker().LogFTUE(Hornclash::EventParameterMapping::APP_NAME, step, PlayerProfile::ftue_step_name,
                    PlayerProfile::ftue_version, {});
}

void MainMenu(bool tapped) {
  KeepRoundAndStep();
  if (tapped) Sound(&MyGameManager::ButtonTapSound);
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

}  // namespace GameOver

void HC_BotGameOverScript::Start() {
  if (m_MainMenuButton) m_MainMenuButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) MainMenuButtonOnTap(true);
  });
}

engine::Routine HC_BotGameOverScript::ShowGameOverScreen(bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                         bool isDraw) {
  PlayerProfile::iGameCount(PlayerProfile::iGameCount() + 1);
  co_await engine::nextFrame();
  ArenaLabels(lbl_ArenaIndex, lbl_ArenaName);
  const MatchOutcome outcome = OutcomeOf(isBlueLose, isDraw);
  if (outcome == MatchOutcome::Tie) {
    PlayerProfile::iTieCount(PlayerProfile::iTieCount() + 1);
  } else if (outcome == MatchOutcome::Lost) {
    PlayerProfile::iLostCount(PlayerProfile::iLostCount() + 1);
    PlayerProfile::updateLastMatchStatus(false);
  } else {
    PlayerProfile::iWinCount(PlayerProfile::iWinCount() + 1);
    PlayerProfile::updateLastMatchStatus(true);
  }
  PlayerProfile::round_result = RoundResult(outcome);
  if (lbl_BluePlayerStatus) lbl_BluePlayerStatus->setText(ResultLabel(outcome));
  if (PlayerScript && PlayerScript->isBlueTeam) GameOver::LogScreenOpen(outcome);
  // Kept as designed: the bot's screen cheers whatever the result.
  Sound(&MyGameManager::VectorySound);
  GameOver::LogRoundEnded();
  GameOver::ShowLocalAvatar(texture_BluePlayeriCon, m_BluePlayerIcon, kAvatarHeight);
  if (lbl_BluePlayerName) lbl_BluePlayerName->setText(NameOf(PlayerScript));
}

void HC_BotGameOverScript::MainMenuButtonOnTap(bool tapped) { GameOver::MainMenu(tapped); }

void HC_GameOverScript::Start() {
  if (m_ContinueButton) m_ContinueButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) ReplayButtonOnTap();
  });
  if (m_MainMenuButton) m_MainMenuButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) MainMenuButtonOnTap(true);
  });
}

void HC_GameOverScript::Update() {
  if (!BgTopAnchor) return;
  for (const auto& band : {BgTop, BgBottom})
    if (band) band->setWidth(BgTopAnchor->width());
}

engine::Routine HC_GameOverScript::ShowGameOverScreen(bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                      Handle<HC_PlayerScript> OpponentScript, bool isDraw) {
  ArenaLabels(lbl_ArenaIndex, lbl_ArenaName);
  PlayerProfile::iGameCount(PlayerProfile::iGameCount() + 1);
  Update();
  for (const auto& band : {BgTop, BgBottom})
    if (band) band->setAlpha(0.2f);
  SetAlpha(m_MainMenuButton, 0);
  SetAlpha(m_ContinueButton, 0);
  const MatchOutcome outcome = OutcomeOf(isBlueLose, isDraw);
  if (lbl_BluePlayerStatus) lbl_BluePlayerStatus->setText(ResultLabel(outcome));
  if (lbl_RedPlayerStatus) lbl_RedPlayerStatus->setText(ResultLabel(Opposite(outcome)));
  if (BgTop && BgTopAnchor) BgTop->setHeight(BgTopAnchor->height());
  if (BgBottom && BgBottomAnchor) BgBottom->setHeight(BgBottomAnchor->height());
  // The second player sits across the phone: their panel reads from the other side.
  if (m_RedPlayerBase) {
    m_RedPlayerBase->transform().setLocalScale({-1.45f, -1.45f, 1});
    m_RedPlayerBase->transform().setLocalPosition({1200, 300, 0});
  }
  if (m_BluePlayerBase) {
    m_BluePlayerBase->transform().setLocalScale({1.45f, 1.45f, 1});
    m_BluePlayerBase->transform().setLocalPosition({-1200, -300, 0});
  }
  if (BgBottom) BgBottom->gameObject().transform().setLocalScale({1, -1, 1});
  if (BgTop) BgTop->gameObject().transform().setLocalPosition({0, 1000, 0});
  if (BgBottom) BgBottom->gameObject().transform().setLocalPosition({0, -1000, 0});
  if (PlayerScript && PlayerScript->isBlueTeam) GameOver::LogScreenOpen(outcome);
  co_await engine::waitSeconds(0.1f);

  if (BgTop) Slide(BgTop->gameObject(), 0.3f, {0, -30, 0});
  if (BgBottom) Slide(BgBottom->gameObject(), 0.3f, {0, 30, 0});
  for (const auto& band : {BgTop, BgBottom})
    if (band) Fade(band->gameObject(), 0.2f, 1);
  co_await engine::waitSeconds(0.3f);
  if (m_OverLayBg) m_OverLayBg->setActive(true);
  for (const auto& band : {BgTop, BgBottom})
    if (band) Slide(band->gameObject(), 0.1f, {0, 0, 0});
  for (const auto& panel : {m_RedPlayerBase, m_BluePlayerBase})
    if (panel) Slide(*panel, 0.5f, {0, panel->transform().localPosition().y, 0});
  for (const auto& button : {m_MainMenuButton, m_ContinueButton})
    if (button) Fade(button->gameObject(), 0.3f, 1);
  co_await engine::waitSeconds(0.3f);
  co_await engine::nextFrame();

  PlayerProfile::round_result = RoundResult(outcome);
  if (outcome == MatchOutcome::Lost) {
    Sound(&MyGameManager::LossCheers);
    Sound(&MyGameManager::LossSound);
  } else {
    Sound(&MyGameManager::VectorySound);
  }
  GameOver::LogRoundEnded();
  GameOver::ShowLocalAvatar(texture_BluePlayeriCon, m_BluePlayerIcon, kAvatarHeight);
  if (m_RedPlayerIcon && OpponentScript && OpponentScript->m_PlayerIcon) {
    m_RedPlayerIcon->setAlpha(1);
    if (auto sprite = OpponentScript->m_PlayerIcon->getComponent<engine::ui::Sprite>())
      m_RedPlayerIcon->setSpriteName(sprite->spriteName());
    Hornclash::HC_Util::SetObjectBySizeHeight(kAvatarHeight, m_RedPlayerIcon->gameObject());
  }
  if (lbl_BluePlayerName) lbl_BluePlayerName->setText(NameOf(PlayerScript));
  if (lbl_RedPlayerName) lbl_RedPlayerName->setText(NameOf(OpponentScript));
}

void HC_GameOverScript::ReplayButtonOnTap() {
  GameOver::KeepRoundAndStep();
  PlayerProfile::round_type = "vs_player";
  PlayerProfile::round_start_type = "continue";
  Sound(&MyGameManager::ButtonTapSound);
  engine::Time::setTimeScale(1);
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void HC_GameOverScript::MainMenuButtonOnTap(bool tapped) { GameOver::MainMenu(tapped); }

}  // namespace jollivo::lane
