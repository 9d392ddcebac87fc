/*
 * Builds and plays the closing row of winners. Enabling the object clears the entries of the last
 * showing, makes one dancing figure for each rank 1 player in the room's records, and starts a
 * routine that springs the row along before the two buttons slide in. The list userList ties
 * building, drag switching, step counting and teardown together, so it has to be complete before
 * that routine starts. Awake must have read the buttons' rest positions before the first enable
 * moves them. Taps count only from the end of enabling until disabling.
 */
#include "games/cards/quickplay/QPDanceScreen.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QuickPlayJoinUI.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

// Where the buttons wait, relative to their rest: AutoScroll brings them up from here at the end.
constexpr Vector3 kBelow{0, -500, 0};

void LogNext(const char* next) {
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_end_screen_next", "next",
                                                       vintor::JsonValue(std::string(next)));
}

void Click(const Handle<GameObject>& button, std::function<void()> handler) {
  if (!button) return;
  if (auto tap = button->getComponent<engine::ui::Button>()) tap->onClick.add(std::move(handler));
}

// The part map as the avatar reads it; none when the player has no parts (the figure then
// wears the player's stored ones, or the default character's).
vintor::JsonObjectPtr PartMap(const QPUserInfo& user) {
  if (!user.pProfileData || user.pProfileData->pAvatarParts.empty()) return nullptr;
  vintor::JsonObjectPtr parts = vintor::JsonObject::make();
  for (const auto& [key, value] : user.pProfileData->pAvatarParts) parts->set(key, vintor::JsonValue(value));
  return parts;
}

}  // namespace

void QPDancingAvatar::Dance() {
  // The player's id comes from the profile, so without one there is nothing to dress; missing game
  // data only means the figure is not taken for the local player's.
  if (!Avatar || !Info || !Info->pProfileData) return;
  Dance(Info->pProfileData->pID, Info->pGameData && Info->pGameData->pIsMe, PartMap(*Info));
}

void QPDancingAvatar::Dance(const std::string& playerId, bool mine, const vintor::JsonObjectPtr& parts) {
  if (!Avatar) return;
  Avatar->ShowCharacter(playerId, mine, true, parts, {});
  // Dancing again replaces the frame loop, so two loops do not render the same figure side by
  // side.
  stopRoutine("frames");
  startRoutine(ShowFrames(), "frames");
}

engine::Routine QPDancingAvatar::ShowFrames() {
  Handle<QPDancingAvatar> self(this);
  // The loop has no end of its own: Dance stops it by the name "frames". Avatar is tested again on
  // each pass, and the callback tests self because a frame may arrive after the entry is gone.
  while (true) {
    if (Avatar && Avatar->CanRender())
      Avatar->Render([self](std::shared_ptr<engine::Texture> frame) {
        if (self && frame && self->Picture) self->Picture->setTexture(std::move(frame));
      });
    co_await engine::waitSeconds(kFrameSeconds);
  }
}

void QPDanceScreen::Awake() {
  if (pHomeButton) homeRest_ = pHomeButton->transform().localPosition();
  if (pReplayButton) replayRest_ = pReplayButton->transform().localPosition();
  Handle<QPDanceScreen> self(this);
  Click(pHomeButton, [self] {
    if (self && self->listening_) self->OnHomeTapped();
  });
  Click(pReplayButton, [self] {
    if (self && self->listening_) self->OnReplayTapped();
  });
}

void QPDanceScreen::OnEnable() {
  // Counted from the stored rest and not from where the button stands, so repeated showings do not
  // push it lower: a rest y of -300 gives -800 every time.
  if (pHomeButton) pHomeButton->transform().setLocalPosition(homeRest_ + kBelow);
  if (pReplayButton) pReplayButton->transform().setLocalPosition(replayRest_ + kBelow);
  DestroyEntries();
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayDanceScreenSound();
  ShowWinners();
  listening_ = true;
}

void QPDanceScreen::OnDisable() { listening_ = false; }

void QPDanceScreen::DestroyEntries() {
  for (const Handle<QPDancingAvatar>& entry : userList)
    if (entry) {
      // Out of the table at once, so that the layout in ShowWinners does not keep a place for an
      // entry about to go.
      entry->gameObject().transform().setParent(nullptr, false);
      engine::destroy(Handle<GameObject>(&entry->gameObject()));
    }
  userList.clear();
}

// The panel sits on the table's parent. The pointer is raw and may be null, which is why
// AutoScroll asks for it again after each wait instead of keeping it.
engine::ui::Panel* QPDanceScreen::RowPanel() const {
  if (!pDanceAvatarTable || !pDanceAvatarTable->transform().parent()) return nullptr;
  return pDanceAvatarTable->transform().parent()->gameObject().getComponent<engine::ui::Panel>().get();
}

engine::ui::ScrollView* QPDanceScreen::RowScroll() const {
  engine::ui::Panel* panel = RowPanel();
  return panel ? panel->getComponent<engine::ui::ScrollView>().get() : nullptr;
}

// The row starts at its first winner: a spring or coast left from the last showing stops, the
// panel goes back to x 0 with no clip offset, and the player cannot scroll until the row has
// passed every winner.
void QPDanceScreen::ResetRow() {
  engine::ui::Panel* panel = RowPanel();
  if (!panel) return;
  if (auto spring = panel->getComponent<engine::ui::SpringPanel>()) spring->setEnabled(false);
  const Vector3 at = panel->transform().localPosition();
  panel->transform().setLocalPosition({0, at.y, at.z});
  panel->setClipOffset({0, 0});
  if (engine::ui::ScrollView* scroll = RowScroll()) {
    scroll->stopMomentum();
    scroll->invalidateBounds();
  }
  LetPlayerScroll(false);
}

// The winners pass their drags to the row; off, neither the row nor a winner takes one.
void QPDanceScreen::LetPlayerScroll(bool on) {
  if (engine::ui::ScrollView* scroll = RowScroll()) scroll->setEnabled(on);
  for (const Handle<QPDancingAvatar>& entry : userList)
    if (entry)
      if (auto drags = entry->getComponent<engine::ui::DragScrollView>()) drags->setEnabled(on);
}

void QPDanceScreen::ShowWinners() {
  if (!pDanceAvatarTable) return;
  ResetRow();
  pDanceAvatarTable->reposition();
  if (pDancingAvatar && QPRoomManager::Exists())
    for (const auto& [id, user] : QPRoomManager::Instance().pRoomData.pUsersInfo) {
      // Ties share the rank: ranks 1, 1 and 3 put two figures in the row.
      if (user->pGameData->pRank != 1) continue;
      Handle<GameObject> object = engine::instantiate(*pDancingAvatar, &pDanceAvatarTable->transform());
      object->setActive(true);
      Handle<QPDancingAvatar> entry = object->getComponent<QPDancingAvatar>();
      if (!entry) continue;
      entry->Info = user;
      // ResetRow switched drags off while userList was still empty, so each new entry has to be
      // switched off here.
      if (auto drags = entry->getComponent<engine::ui::DragScrollView>()) drags->setEnabled(false);
      entry->Dance();
      userList.push_back(entry);
    }
  for (size_t i = 0; i < userList.size(); ++i) {
    const Handle<QPDancingAvatar>& entry = userList[i];
    // Three winners read "", "..and", "..and": the word stands on the later figure of each pair.
    if (entry->AndLabel) entry->AndLabel->setText(i > 0 ? "..and" : "");
    const std::string& name = entry->Info->pProfileData->pDisplayName;
    if (entry->AvatarName_Text && !name.empty()) {
      entry->AvatarName_Text->setSupportEncoding(false);  // another player's name is text, never markup
      entry->AvatarName_Text->setText(QuickPlayJoinUI::ShownName(name));
    }
  }
  // The entries exist only now, so the table is laid out a second time, and the scroll view has to
  // measure the longer row again.
  pDanceAvatarTable->reposition();
  if (engine::ui::ScrollView* scroll = RowScroll()) scroll->invalidateBounds();
  startRoutine(AutoScroll(), "auto scroll");
}

engine::Routine QPDanceScreen::AutoScroll() {
  // The test for an empty list keeps the unsigned subtraction from wrapping round. Three winners
  // give 2 steps: with Delay at 2 the springs start after 2 and 4 seconds, and the buttons after
  // 6.
  const size_t steps = userList.empty() ? 0 : userList.size() - 1;
  co_await engine::waitSeconds(Delay);
  for (size_t i = 0; i < steps; ++i) {
    if (engine::ui::Panel* panel = RowPanel()) {
      const Vector3 at = panel->transform().localPosition();
      engine::ui::SpringPanel::begin(*panel, {at.x - kStep, at.y, at.z}, Delay);
    }
    co_await engine::waitSeconds(Delay);
  }
  // With a single winner there is nothing to scroll to, so drags stay off.
  if (steps > 0) LetPlayerScroll(true);
  if (pReplayButton) engine::ui::PositionTween::begin(*pReplayButton, 0.4f, replayRest_);
  if (pHomeButton) engine::ui::PositionTween::begin(*pHomeButton, 0.7f, homeRest_);
}

void QPDanceScreen::OnReplayTapped() {
  if (auto state = Tullimo::GameManager::Instance()) state->pCurrGameType = Tullimo::GameType::QuickPlay;
  QPRoomManager::Instance().JoinToQuickPlayZone();
  // Hiding the object runs OnDisable, which ends listening, so a second tap does nothing. As the
  // screen has hidden itself, the switch below gets an empty handle, where Home passes its own
  // object.
  gameObject().setActive(false);
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayClickSound();
  if (GameController::instance) GameController::instance->SwitchToQuickPlayJoinUI({}, true, "Init");
  LogNext("replay");
  DestroyEntries();
}

void QPDanceScreen::OnHomeTapped() {
  QPRoomManager::Instance().LeaveGame();
  if (GameController::instance) GameController::instance->SwitchToModeSelectionScreen(Handle<GameObject>(&gameObject()));
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayClickSound();
  LogNext("home");
  DestroyEntries();
}

}  // namespace jollivo::cards
