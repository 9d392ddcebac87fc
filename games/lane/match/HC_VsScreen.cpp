/*
 * Plays the versus intro as one timed routine, fills in both players and then hands over to the
 * match. Show starts the routine, which places the parts at their starting points, animates them
 * in turn and finally schedules StartTheGame by name. Leaving through the back button has to stop
 * both the routine and that scheduled call, as either could be the one pending. Band and line
 * sizes are refitted on each update from two anchor widgets, independently of the routine.
 */
#include "games/lane/match/HC_VsScreen.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "base/profile/PlayerProfile.h"
#include "games/lane/core/AvatarManager.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/match/HC_InGameManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane {

using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

// A move over `seconds` on the intro's curve (ease-out), in game time.
void MoveTo(const Handle<engine::GameObject>& object, float seconds, Vector3 to) {
  if (!object) return;
  auto move = engine::ui::PositionTween::begin(*object, seconds, to);
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

template <class W>
void MoveTo(const Handle<W>& widget, float seconds, Vector3 to) {
  // Passes the widget's object to the overload above, so the curve and time setting live in one
  // place.
  if (widget) MoveTo(engine::handleOf(widget->gameObject()), seconds, to);
}

template <class W>
void FadeTo(const Handle<W>& widget, float seconds, float alpha, engine::ease::Method method = engine::ease::Method::Linear) {
  if (!widget) return;
  auto fade = engine::ui::AlphaTween::begin(widget->gameObject(), seconds, alpha);
  fade->method = method;
  fade->ignoreTimeScale = false;
}

void ScaleTo(const Handle<engine::GameObject>& object, float seconds, float scale, engine::ease::Method method) {
  if (!object) return;
  // The scale is equal in x and y, with z held at 1.
  auto grow = engine::ui::ScaleTween::begin(*object, seconds, {scale, scale, 1});
  grow->method = method;
  grow->ignoreTimeScale = false;
}

void Place(const Handle<engine::GameObject>& object, Vector3 at) {
  if (object) object->transform().setLocalPosition(at);
}

template <class W>
void Place(const Handle<W>& widget, Vector3 at) {
  if (widget) widget->gameObject().transform().setLocalPosition(at);
}

}  // namespace

void HC_VsScreen::Awake() {
  registerOperation("StartTheGame", &HC_VsScreen::StartTheGame);
}

void HC_VsScreen::Start() {
  // The button may keep this handler longer than the screen lives, so alive is tested before this
  // is used.
  if (m_BackButton) m_BackButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) BackButtonOnTap(true);
  });
  if (m_RefreshButton) m_RefreshButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) RefreshButtonOnTap();
  });
  FitToAnchors();
}

void HC_VsScreen::Update() { FitToAnchors(); }

void HC_VsScreen::FitToAnchors() {
  // Pairs without a band or an anchor are skipped, so a partly built screen still fits the rest.
  for (auto [band, anchor] : {std::pair{m_TopBand, m_TopAnchor}, std::pair{m_BottomBand, m_BottomAnchor}})
    if (band && anchor) band->setSize(anchor->width(), anchor->height());
  // Each line takes half of its anchor's width: 720 gives 360.
  for (auto [line, anchor] : {std::pair{m_LeftLine, m_TopAnchor}, std::pair{m_RightLine, m_BottomAnchor}})
    if (line && anchor) line->setWidth(anchor->width() / 2);
}

void HC_VsScreen::Show() {
  gameObject().setActive(true);
  startRoutine(ShowVsScreen(), "ShowVsScreen");
}

// The waits add up to 1.5 s before the players slide in. Each tween runs on its own while the
// routine waits, so changing a duration without its wait makes neighbouring steps overlap or
// leaves a gap.
engine::Routine HC_VsScreen::ShowVsScreen() {
  FitToAnchors();
  // Starting points are set outright on each run, mirrored for the two sides: red comes from the
  // right in the upper half, blue from the left in the lower half.
  Place(m_RedContainer, {1200, 330, 0});
  Place(m_BlueContainer, {-1200, -330, 0});
  Place(m_TopBand, {0, 1000, 0});
  Place(m_BottomBand, {0, -1000, 0});
  Place(m_LeftLine, {-1000, 0, 0});
  Place(m_RightLine, {1000, 0, 0});
  for (const auto& band : {m_TopBand, m_BottomBand})
    if (band) band->setAlpha(0.2f);
  if (m_WhiteFlash) m_WhiteFlash->setAlpha(0);
  if (m_OverlayBg) m_OverlayBg->gameObject().setActive(false);
  co_await engine::waitSeconds(0.1f);
  // The bands go 30 units past the centre line here, and the next move brings them back to 5,
  // which gives a small rebound.
  MoveTo(m_TopBand, 0.3f, {0, -30, 0});
  MoveTo(m_BottomBand, 0.3f, {0, 30, 0});
  FadeTo(m_TopBand, 0.2f, 1);
  FadeTo(m_BottomBand, 0.2f, 1);
  co_await engine::waitSeconds(0.3f);
  MoveTo(m_TopBand, 0.1f, {0, -5, 0});
  MoveTo(m_BottomBand, 0.1f, {0, 5, 0});
  co_await engine::waitSeconds(0.1f);
  MoveTo(m_LeftLine, 0.2f, {0, -38, 0});
  MoveTo(m_RightLine, 0.2f, {0, 38, 0});
  co_await engine::waitSeconds(0.3f);
  FadeTo(m_WhiteFlash, 0.3f, 1, engine::ease::Method::EaseOut);
  co_await engine::waitSeconds(0.3f);
  FadeTo(m_WhiteFlash, 0.3f, 0, engine::ease::Method::EaseOut);
  // Switched on just as the white flash starts to fade, so the flash covers the change.
  if (m_OverlayBg) m_OverlayBg->gameObject().setActive(true);
  co_await engine::waitSeconds(0.2f);
  // The logo swells to 1.8 and then settles at 1, in 0.35 s altogether.
  ScaleTo(m_VsLogo, 0.2f, 1.8f, engine::ease::Method::EaseIn);
  co_await engine::waitSeconds(0.2f);
  ScaleTo(m_VsLogo, 0.15f, 1, engine::ease::Method::EaseOut);
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME, "screen",
                                                             "hcz_select_game_mode", "");
  MoveTo(m_RedContainer, 0.8f, {0, 330, 0});
  MoveTo(m_BlueContainer, 0.8f, {0, -330, 0});
  // The tweens follow game time, so a scale of 0 left over from before would hold them still.
  engine::Time::setTimeScale(1);
  // Scheduled by name, which lets the back button cancel it.
  invoke("StartTheGame", kStartDelay);
  ShowPlayers();
}

void HC_VsScreen::ShowPlayers() {
  // A player without a name gets an empty label.
  if (lbl_BluePlayerName) lbl_BluePlayerName->setText(quenbrook::PlayerProfile::PlayerName().value_or(""));
  if (spr_BluePlayerIcon) spr_BluePlayerIcon->gameObject().setActive(false);
  if (texture_BluePlayeriCon) {
    texture_BluePlayeriCon->gameObject().setActive(true);
    // A copy of the handle is captured in place of this, so a picture that arrives late does not
    // touch the screen object; the handle is tested at that point.
    Handle<engine::ui::TextureWidget> target = texture_BluePlayeriCon;
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [target](std::shared_ptr<engine::Texture> picture) {
      if (!target || !picture) return;
      target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(picture));
      Hornclash::HC_Util::SetObjectBySizeHeight(300, target->gameObject());
    });
  }
  if (lbl_RedPlayerName) lbl_RedPlayerName->setText(PlayerProfile::OpponentNickName());
  const auto avatars = Hornclash::AvatarManager::AllVisiblePlayerAvatars();
  // No avatars to draw from: the sprite keeps what it showed.
  if (avatars.empty()) return;
  // The choice is stored in the profile before it is shown, so the sprite and later readers use
  // the same image. Four avatars give an index from 0 to 3, and the check above rules out an empty
  // list.
  PlayerProfile::OppAvatarImageName = avatars[size_t(engine::Random::range(0, int(avatars.size())))]->Image();
  if (spr_RedPlayerIcon) {
    spr_RedPlayerIcon->setSpriteName(PlayerProfile::OppAvatarImageName);
    Hornclash::HC_Util::SetObjectBySizeHeight(300, spr_RedPlayerIcon->gameObject());
  }
}

void HC_VsScreen::StartTheGame() {
  cancelInvoke("StartTheGame");
  engine::Time::setTimeScale(1);
  if (auto manager = HC_InGameManager::Instance()) manager->ToStartGame();
  // Hidden even when there is no match manager to start.
  gameObject().setActive(false);
}

// Passing false leaves by the same path without the tap sound.
void HC_VsScreen::BackButtonOnTap(bool tapped) {
  if (auto host = MyGameManager::Instance(); host && tapped) host->PlaySoundFX(host->ButtonTapSound, false);
  cancelInvoke("StartTheGame");
  // Before the end of the intro the start is not yet scheduled, so stopping the routine prevents
  // it; after that, the cancel above does. Without both, a match could start while the menu loads.
  stopRoutine("ShowVsScreen");
  // The time scale is global and would carry over into the next scene.
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

void HC_VsScreen::RefreshButtonOnTap() {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
  engine::Time::setTimeScale(1);
}

}  // namespace jollivo::lane
