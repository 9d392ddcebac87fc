/*
 * Plays one side's match result as a timed chain of steps: banner, towers, crowns, title, avatar.
 * Both entry points store the side and the result code, then start the same routine, which reads
 * them back after its waits. It compares the side's towers with the other side's, taken from the
 * match manager, and records the names it plays in public fields even where a figure has no data.
 * Crowns run in routines of their own, so they overlap the title step. A missing side is treated
 * as blue throughout.
 */
#include "games/lane/match/HC_WinLosePopupScript.h"

#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MatchResult.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane {

using engine::Handle;
using Hornclash::GameConfig;
using Hornclash::PlayerProfile;

namespace {

// A missing owner, index or tower counts as standing, so without a manager no crown is given.
// Where the tower has a health bar, the bar's fill decides and the health number is not read.
bool Fallen(const HC_PlayerScript* owner, size_t index) {
  if (!owner || index >= owner->listTowerHealthScript.size() || !owner->listTowerHealthScript[index]) return false;
  const auto& tower = owner->listTowerHealthScript[index];
  return tower->sprt_HealthFiller ? tower->sprt_HealthFiller->fillAmount() <= 0 : tower->iTowerCurrHealth <= 0;
}

void Show(const Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Switches the whole object that carries the widget or figure, so its children go with it.
template <class W>
void Show(const Handle<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}

// Plays on a figure whose data loaded; a figure without it draws nothing and plays nothing.
void Play(const Handle<engine::anim::SkeletonAnimation>& figure, const char* animation, bool loop) {
  if (figure && figure->valid()) figure->setAnimation(0, animation, loop);
}

void Fade(const Handle<engine::anim::SkeletonAnimation>& figure, float alpha) {
  if (!figure) return;
  if (auto drawn = figure->getComponent<engine::ui::FigureWidget>()) drawn->setAlpha(alpha);
}

// The text is both skin and animation name of the title figure, so it must match the figure's
// data; an unknown code gives an empty text and the figure stays hidden.
const char* TitleOf(int status) {
  return status == GameConfig::WIN ? "winner" : status == GameConfig::LOSE ? "loser" : status == GameConfig::TIE ? "tie" : "";
}

}  // namespace

void HC_WinLosePopupScript::Awake() {
  Show(m_Container, false);
  Show(m_PlayerContainer, false);
  // The sequence resets the scale of the popup's own object, not of this container, so the content
  // keeps showing at 0.9.
  if (m_Container) m_Container->transform().setLocalScale({0.9f, 0.9f, 1});
}

void HC_WinLosePopupScript::SetPopup(Handle<HC_PlayerScript> playerScript, int code, float) {
  side = std::move(playerScript);
  status = code;
  // Hidden until the sequence shows it again a frame later, already placed and named for the new
  // side.
  Show(m_Container, false);
  // The match's popups stay until the scene is left.
  startRoutine(Sequence(-1), "Sequence");
}

void HC_WinLosePopupScript::SetPopup_1(Handle<HC_PlayerScript> playerScript, int code, float autoCloseDelay) {
  side = std::move(playerScript);
  status = code;
  startRoutine(Sequence(autoCloseDelay), "Sequence");
}

// Counted from the first frame: towers appear at 0.56 s, their fate shows at 0.86 s, the title at
// 1.36 s. With a delay of 2 the shrink starts at 3.36 s and the object goes off at 3.86 s.
engine::Routine HC_WinLosePopupScript::Sequence(float autoCloseDelay) {
  co_await engine::nextFrame();
  auto manager = HC_InGameManager::Instance();
  const bool blue = !side || side->isBlueTeam;
  const HC_PlayerScript* other = manager ? (blue ? manager->OpponentScript : manager->PlayerScript).get() : nullptr;
  for (const auto& crown : listCrowns) Show(crown, false);
  engine::Transform& at = gameObject().transform();
  at.setLocalPosition({0, 0, 0});
  // Undoes the shrink to zero that ends a timed run.
  at.setLocalScale({1, 1, 1});
  // The second player of a shared phone sits across the table: their popup is turned to face
  // them, which also puts their left tower at the field's right, where it stands. Online and
  // against the computer the red popup is the opponent's, read by the player alone on the
  // phone, so it stays upright with its towers as the field shows them.
  const bool facesAcross = !blue && !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode;
  at.setLocalRotation(engine::Quaternion::euler({0, 0, facesAcross ? 180.0f : 0.0f}));
  if (lbl_PlayerName) lbl_PlayerName->setText(side && side->lbl_PlayerName ? side->lbl_PlayerName->text() : "");
  Show(m_Container, true);
  const Looks& looks = blue ? kBlue : kRed;
  if (spr_Banner) spr_Banner->setSpriteName(blue ? "HC_VsBandBlue" : "HC_VsBandRed");
  const bool figure = m_BannerSkeleton && m_BannerSkeleton->valid();
  if (figure) m_BannerSkeleton->setSkin(blue ? "blue" : "red");
  bannerAnimation = looks.banner;
  if (figure) m_BannerSkeleton->setAnimation(0, bannerAnimation, false);
  co_await engine::waitSeconds(0.56f);

  bannerAnimation = looks.bannerWinner;
  if (figure && m_BannerSkeleton) m_BannerSkeleton->setAnimation(0, bannerAnimation, true);
  Show(m_TowerContainer, true);
  towerAnimations.fill(looks.towerAppear);
  for (const auto& tower : listTowers) {
    if (tower && tower->valid()) tower->setSkin(looks.skin);
    // Back to full alpha, since an earlier run may have left a fallen tower at 0.35.
    Fade(tower, 1);
    Play(tower, looks.towerAppear, false);
  }
  co_await engine::waitSeconds(0.3f);

  for (size_t i = 0; i < 3; ++i) {
    if (Fallen(side.get(), i)) {
      towerAnimations[i] = looks.towerDestroy;
      Play(listTowers[i], looks.towerDestroy, false);
      Fade(listTowers[i], kFallenAlpha);
    } else {
      towerAnimations[i] = looks.towerIdle;
      Play(listTowers[i], looks.towerIdle, false);
      // Reached only while this side's own tower stands. If this side lost tower 0 and the other
      // lost 0 and 2, the one crown goes over 2.
      if (Fallen(other, i)) startRoutine(ShowCrown(listCrowns[i], looks), "ShowCrown");
    }
  }
  co_await engine::waitSeconds(0.5f);

  const bool resultCode = status == GameConfig::WIN || status == GameConfig::LOSE || status == GameConfig::TIE;
  if (PlayerProfile::isLiveMode) {
    int change = 0;
    // The blue side's change comes from the current arena and stays 0 without one; the red side's
    // comes from the match-end data.
    if (blue) {
      if (auto arena = PlayerProfile::CurrentAreana()) change = arena->GetGainedOrLostTrophyCount(false, false);
    } else {
      change = HC_MatchEndAPI::Instance().GetOpponentTrophyCount();
    }
    // Every code but a loss gets a plus: 30 won reads "+30", a tie at 0 reads "+0". A loss is
    // written just as the number comes.
    if (lbl_TrophyCount) lbl_TrophyCount->setText((status == GameConfig::LOSE ? "" : "+") + std::to_string(change));
    if (resultCode && manager) Show(manager->GameEnd_VS, true);
  } else {
    Show(m_TrophyGroup, false);
    // On a shared phone only the blue popup brings up the versus logo, and not in a tutorial.
    if (blue && !PlayerProfile::isAIMode && !PlayerProfile::isTutorailMode() && manager) Show(manager->GameEnd_VS, true);
  }
  title = TitleOf(status);
  if (lbl_Title) {
    // The label's words come from the outcome, apart from the figure's name in `title`; the code
    // is converted only once known to be one of the three.
    lbl_Title->setText(resultCode ? ResultLabel(OutcomeOfCode(status)) : "");
    Show(lbl_Title, resultCode);
  }
  Show(m_TitleSkeleton, resultCode);
  if (resultCode && m_TitleSkeleton && m_TitleSkeleton->valid()) {
    m_TitleSkeleton->setSkin(title);
    Play(m_TitleSkeleton, title.c_str(), true);
  }
  Show(m_PlayerContainer, true);
  ShowAvatar();
  // Only exactly -1 keeps the popup open; a delay of 0 goes on to close it.
  if (autoCloseDelay == -1) co_return;
  co_await engine::waitSeconds(autoCloseDelay);
  auto shrink = engine::ui::ScaleTween::begin(gameObject(), 0.5f, {0, 0, 0});
  shrink->method = engine::ease::Method::EaseIn;
  shrink->ignoreTimeScale = false;
  // As long as the tween, so the object is switched off when the shrink ends.
  co_await engine::waitSeconds(0.5f);
  gameObject().setActive(false);
}

// Takes the looks by value, so the routine keeps its own copy across the waits. Started at 0.86 s,
// the crown appears at 1.46 s and turns to its idle loop at 2.46 s.
engine::Routine HC_WinLosePopupScript::ShowCrown(Handle<engine::anim::SkeletonAnimation> crown, Looks looks) {
  co_await engine::waitSeconds(0.6f);
  Show(crown, true);
  Play(crown, looks.crownAppear, false);
  co_await engine::waitSeconds(1);
  Play(crown, looks.crownIdle, true);
}

void HC_WinLosePopupScript::ShowAvatar() {
  const bool blue = !side || side->isBlueTeam;
  if (!blue) {
    // Offline, the same picture the side's own icon shows.
    Show(texture_PlayerIcon, false);
    if (!spr_PlayerIcon) return;
    Show(spr_PlayerIcon, true);
    // Without an icon sprite on the side, the popup's sprite keeps the picture it had.
    if (side && side->m_PlayerIcon)
      if (auto sprite = side->m_PlayerIcon->getComponent<engine::ui::Sprite>()) spr_PlayerIcon->setSpriteName(sprite->spriteName());
    Hornclash::HC_Util::SetObjectBySizeHeight(int(kAvatarHeight), spr_PlayerIcon->gameObject());
    return;
  }
  // Checked before the sprite is hidden, so a popup with no texture widget keeps its sprite as it
  // is.
  if (!texture_PlayerIcon) return;
  Show(spr_PlayerIcon, false);
  Show(texture_PlayerIcon, true);
  Handle<engine::ui::TextureWidget> target = texture_PlayerIcon;
  // The picture may come later, so the callback holds the widget's handle instead of the popup and
  // tests it again; with no picture the widget keeps its texture.
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [target](std::shared_ptr<engine::Texture> picture) {
    if (!target || !picture) return;
    target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(picture));
    Hornclash::HC_Util::SetObjectBySizeHeight(int(kAvatarHeight), target->gameObject());
  });
}

}  // namespace jollivo::lane
