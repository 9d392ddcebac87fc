/*
 * Binds a card to its text and its player, then reveals that player's results on it. Initialize
 * resets the visuals and looks the player up by the card's id; the record found, myUser, decides
 * through MyUserVoted whether the later calls show thumbs, blast and points or the stamp. Body and
 * flat sprite share the card's look, with the sprite's opacity kept as two factors so that tinting
 * and fading don't overwrite each other.
 */
#include "games/cards/quickplay/QPAnswerCard.h"

#include <algorithm>

#include "base/profile/PlayerProfile.h"
#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/shell/GameManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;

namespace {

// Scale 0, then back to what it was over the pop.
void PopIn(GameObject& object, float time) {
  // Read before the scale is set to 0, otherwise the tween would have 0 as its target.
  const engine::Vector3 rest = object.transform().localScale();
  object.transform().setLocalScale({0, 0, 0});
  engine::ui::ScaleTween::begin(object, time, rest);
}

template <typename Sounds>
void Sound(Sounds play) {
  if (auto sounds = QPSoundManager::Instance()) play(*sounds);
}

}  // namespace

// The button is bound once and OnTapped looks up Callback at each tap, so a reused card needs no
// new listener.
void QPAnswerCard::Awake() {
  if (!mButton) return;
  if (Handle<engine::ui::Button> button = mButton->getComponent<engine::ui::Button>())
    button->onClick.add([self = Handle<QPAnswerCard>(this)] {
      if (self) self->OnTapped();
    });
}

void QPAnswerCard::OnTapped() {
  if (Callback) Callback(*this);
}

void QPAnswerCard::InitializeThisCard(const QPCardInfo& card, TapCallback callback,
                                      CollisionCallback collisionCallback) {
  Initialize(card, std::move(callback));
  CardCollision = std::move(collisionCallback);
}

// An answer of the voting grid takes no collision callback and counts as used from the start.
void QPAnswerCard::InitializeThisCard(const QPAnswerCardInfo& card, TapCallback callback) {
  Initialize(card, std::move(callback));
  isUsed = true;
}

void QPAnswerCard::Initialize(const QPCardInfo& card, TapCallback callback) {
  SetButtonEnabled(true);
  if (mAnswerCardTextField) {
    mAnswerCardTextField->setSupportEncoding(false);  // a caption is text, never markup
    mAnswerCardTextField->setText(card.pText);
  }
  // Set before ShowAvatar below, whose FindMyUser looks the player up by this id.
  id = card.pId;
  if (mVoteCount) {
    // Emptied as well as hidden: a reused card never shows the last turn's points.
    mVoteCount->setText("");
    mVoteCount->gameObject().setActive(false);
  }
  // Hides the picture, yet still finds the card's player, whom the score and vote methods depend
  // on.
  ShowAvatar(false);
  mCardRef = card;
  Callback = std::move(callback);
  if (mTagLbl) mTagLbl->gameObject().setActive(false);
  ShowEffect({});
  ResetSortOrder();
}

void QPAnswerCard::SetButtonEnabled(bool enabled) {
  if (!mButton) return;
  if (Handle<engine::ui::Button> button = mButton->getComponent<engine::ui::Button>()) button->setIsEnabled(enabled);
}

bool QPAnswerCard::ButtonEnabled() const {
  if (!mButton) return false;
  Handle<engine::ui::Button> button = mButton->getComponent<engine::ui::Button>();
  return button && button->isEnabled();
}

void QPAnswerCard::FindMyUser() {
  if (!QPRoomManager::Exists()) return;
  QPRoomManager& manager = QPRoomManager::Instance();
  const std::optional<std::string> player = manager.GetUserIdForAnswerId(id);
  if (!player) return;  // a player who left keeps the record the card had
  std::shared_ptr<QPUserInfo> user = manager.pRoomData.UserInfo(*player);
  if (!user) return;
  myUser = std::move(user);
  const std::string& photo = myUser->pProfileData->pPhoto;
  // The literal text "undefined" counts as no photo, just like an empty one.
  if (AvatarImage && !photo.empty() && photo != "undefined")
    if (auto state = Tullimo::GameManager::Instance()) state->FetchImage(photo, AvatarImage, false, {});
}

bool QPAnswerCard::MyUserVoted() const { return myUser && myUser->pGameData->HasVoted(); }

void QPAnswerCard::ShowAvatar(bool show) {
  if (AvatarImage) AvatarImage->gameObject().setActive(show);
  FindMyUser();
  if (show && AvatarImage) PopIn(AvatarImage->gameObject(), kPopTime);
}

// Hiding takes effect on all thumbs at once and needs no vote from the player, while showing does.
// Thumbs appear one after another: 5 votes on a card with 3 thumb images show 3, and the routine
// ends after 3 waits of 0.2 s, about 0.6 s.
engine::Routine QPAnswerCard::ShowThumbs(bool show, int votesRecieved) {
  if (!show || votesRecieved == 0) {
    for (const Handle<engine::ui::Sprite>& thumb : mThumbsUPList)
      if (thumb) thumb->gameObject().setActive(false);
    co_return;
  }
  if (!MyUserVoted()) co_return;
  // Negative counts are raised to 0 before the cast; as a size_t, -1 would become a huge number
  // and light every thumb.
  const size_t shown = std::min(mThumbsUPList.size(), static_cast<size_t>(std::max(votesRecieved, 0)));
  for (size_t i = 0; i < shown; ++i) {
    if (Handle<engine::ui::Sprite> thumb = mThumbsUPList[i]) {
      thumb->gameObject().setActive(true);
      PopIn(thumb->gameObject(), kPopTime);
      Sound([](QPSoundManager& sounds) { sounds.PlayThumbsUpSound(); });
    }
    // Waits for an empty slot as well, so the rhythm stays even.
    co_await engine::waitSeconds(kPopTime);
  }
}

void QPAnswerCard::ShowEffect(const std::string& effect) {
  // Recorded before the checks below, so ShownEffect names the requested effect even when the
  // layer has no figure to play it.
  effect_ = effect;
  if (CardFX) CardFX->setActive(!effect.empty());
  if (effect.empty() || !CardFXAnim || !CardFXAnim->valid()) return;
  CardFXAnim->setSkin(effect);
  // Follows the skin change so that the slots start from their setup pose and not from what the
  // last effect left.
  CardFXAnim->setSlotsToSetupPose();
  CardFXAnim->setAnimation(0, effect, false);
}

void QPAnswerCard::ShowExplosion(bool show) {
  // Comes before the show test on purpose of order: ShowExplosion(false) leaves the stamp on the
  // card of a player who did not vote.
  if (!MyUserVoted()) return;
  if (!show) {
    ShowEffect({});
    return;
  }
  ShowEffect(QuestionCardScreenConstants::CardFXScoreBlastKey);
  Sound([](QPSoundManager& sounds) { sounds.PlayExplosionSound(); });
}

// A reset empties the text and drops the effect. Otherwise a non-voter's card gets the stamp, and
// a voter's card with votes gets a number: with 3 entries in pVotedBy and a pTurnScore of 300,
// showVotes gives "3" and its absence "+300". A voter's card with 0 votes gets no new text.
void QPAnswerCard::ShowScore(const QPAnswerCardInfo& cardInfo, bool reset, bool showVotes) {
  if (reset) {
    if (mVoteCount) mVoteCount->setText("");
    ShowEffect({});
    return;
  }
  if (mVoteCount) mVoteCount->gameObject().setActive(true);
  const int votes = static_cast<int>(cardInfo.pVotedBy.size());
  if (!MyUserVoted()) {
    ShowEffect(QuestionCardScreenConstants::CardFXStampKey);
    Sound([](QPSoundManager& sounds) { sounds.PlayStampSound(); });
  } else if (votes > 0) {
    if (showVotes)
      UpdateScoreText(votes);
    else
      UpdateVoteScore(myUser->pGameData->pTurnScore);
  }
}

void QPAnswerCard::UpdateScoreText(int count) {
  if (!mVoteCount) return;
  mVoteCount->setText("");
  mVoteCount->setColor({0, 0, 0, 1});
  if (MyUserVoted() && count > 0) mVoteCount->setText(std::to_string(count));
}

void QPAnswerCard::UpdateVoteScore(int voteScore) {
  if (!mVoteCount) return;
  mVoteCount->setText("");
  mVoteCount->setColor({0, 0.5686275f, 0.9254902f, 1});
  if (!MyUserVoted()) return;
  // Called with false, this only hides the thumbs, so the points replace them; the score passed
  // along has no effect.
  startRoutine(ShowThumbs(false, voteScore));
  mVoteCount->setText("+" + std::to_string(voteScore));
}

void QPAnswerCard::EnableCardSkeletonMesh(bool enable) {
  // Exactly one of figure and flat sprite is switched on, and a figure without data leaves the
  // flat sprite showing whatever was asked.
  skeletonShown_ = enable && HasCardBody();
  if (mSkeletonMeshRenderer) mSkeletonMeshRenderer->setEnabled(skeletonShown_);
  if (mCardSprite) mCardSprite->setEnabled(!skeletonShown_);
}

void QPAnswerCard::CardSpriteAlpha(float alpha) {
  if (!mCardSprite) return;
  // Switched on even while the figure is shown, so the two can overlap during a fade.
  mCardSprite->setEnabled(true);
  // Without a figure the flat sprite is the whole card: it never fades away.
  flatAlpha_ = HasCardBody() ? alpha : 1;
  // With a look alpha of 0.5 and a grid alpha of 0.4 the sprite is drawn at 0.2.
  mCardSprite->setAlpha(lookAlpha_ * flatAlpha_);
}

void QPAnswerCard::SetLookTint(engine::Color tint) {
  lookAlpha_ = tint.a;
  // The product is written again because setColor also replaces the alpha, which would otherwise
  // undo a fade in progress.
  if (mCardSprite) mCardSprite->setColor({tint.r, tint.g, tint.b, lookAlpha_ * flatAlpha_});
  if (!HasCardBody()) return;
  for (const engine::anim::SlotData& slot : CardSkeletonAnim->skeletonData()->slots())
    CardSkeletonAnim->setSlotColor(slot.name, tint);
}

void QPAnswerCard::SetColorForCardText(engine::Color color) {
  if (mAnswerCardTextField) mAnswerCardTextField->setColor(color);
}

engine::Vector3 QPAnswerCard::VoteCountPosition() const {
  return mVoteCount ? mVoteCount->gameObject().transform().position() : gameObject().transform().position();
}

bool QPAnswerCard::IsMyCard() const {
  return myUser && myUser->pProfileData->pID == quenbrook::PlayerProfile::Id().value_or("");
}

// Passes true when a contact begins and OnTriggerExit passes false when it ends. Both test the
// callback first, since calling an empty std::function throws.
void QPAnswerCard::OnTriggerEnter(engine::Collider& other) {
  if (CardCollision) CardCollision(other.gameObject(), true);
}

void QPAnswerCard::OnTriggerExit(engine::Collider& other) {
  if (CardCollision) CardCollision(other.gameObject(), false);
}

}  // namespace jollivo::cards
