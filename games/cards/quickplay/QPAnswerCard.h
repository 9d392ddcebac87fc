#pragma once
// One caption card of the question-card screen: a card of the hand (AnswerCard) or an answer of
// the voting grid (VotingCard). It shows the card's text, hands its taps and its collider's
// contacts to the screen, and shows what the results reveal on it: its player's picture, one
// thumb per vote, the explosion, and the turn's points or, when its player did not vote, the
// stamp. The screen picks the look (mCardCurrentState); the card only keeps it.
//
// The card's body is a skeletal figure (CardSkeletonAnim, drawn in the UI tree by its figure
// widget) that plays the looks; the flat sprite (mCardSprite) stands in for it while the
// voting grid switches the figure off. A card whose figure has no data shows the flat sprite
// throughout, so it never goes blank.
//
// Guarantees:
// - Every InitializeThisCard clears the last turn's score text, picture and effects.
// - Thumbs, explosion and points show only when the card's player voted this turn; a card
//   whose player did not vote shows the stamp and no score, one with 0 votes an empty score.
// - A card shows at most as many thumbs as it holds thumb images.
// - The caption is text, never markup: it is another player's choice.
//
//   card->InitializeThisCard(answer, [](QPAnswerCard& tapped) { ... });
//   startRoutine(card->ShowThumbs(true, 3));  // 0.2 s apart
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/cards/quickplay/QPRoomData.h"

namespace jollivo::cards {

namespace QuestionCardScreenConstants {
inline constexpr const char* CardSumittedKey = "card_activate";
inline constexpr const char* CardDisabledKey = "card_deselect";
inline constexpr const char* CardHighlightedKey = "card_single_tap";
inline constexpr const char* CardHighlightedStayKey = "card_tap_Highlight";  // no look uses it
inline constexpr const char* CardNomralKey = "card_idle";
inline constexpr const char* CardHiddenKey = "card_hide";
inline constexpr const char* CardNewKey = "card_idle";
inline constexpr const char* CardSpinKey = "spin";
inline constexpr const char* CardBlackSpinKey = "spin2";
inline constexpr const char* CardVotedKey = "card_vote_tap";
inline constexpr const char* CardShineKey = "card_tap_highlight";
inline constexpr const char* CardFXStampKey = "stamp";
inline constexpr const char* CardFXScoreBlastKey = "blast";
}  // namespace QuestionCardScreenConstants

class QPAnswerCard : public engine::Behaviour {
 public:
  enum class CardState { Normal = 0, Highlighted, Submitted, Hidden, Disabled, New, Spin, BlackSpin, Voted, Shine };
  enum class CardType { AnswerCard = 0, VotingCard = 1 };
  using TapCallback = std::function<void(QPAnswerCard&)>;
  using CollisionCallback = std::function<void(engine::GameObject&, bool)>;

  static constexpr float kPopTime = 0.2f;

  engine::Handle<engine::ui::Label> mAnswerCardTextField, mVoteCount, mTagLbl;
  std::vector<engine::Handle<engine::ui::Sprite>> mThumbsUPList;
  engine::Handle<engine::ui::Sprite> mCardSprite;
  engine::Handle<engine::anim::SkeletonAnimation> CardSkeletonAnim;
  engine::Handle<engine::ui::FigureWidget> mSkeletonMeshRenderer;
  engine::Handle<engine::GameObject> mButton;
  engine::Handle<engine::ui::TextureWidget> AvatarImage;
  // The effect layer: the stamp of a player who did not vote, the blast of a card with votes,
  // each a skin of the layer's figure with the animation of its name.
  engine::Handle<engine::GameObject> CardFX;
  engine::Handle<engine::anim::SkeletonAnimation> CardFXAnim;
  engine::Handle<engine::GameObject> pAnswerCardPanel, pNewCardPanel;
  bool isUsed = false;
  std::shared_ptr<QPUserInfo> myUser;
  TapCallback Callback;
  CollisionCallback CardCollision;
  CardState mCardCurrentState = CardState::Normal;
  std::string id;
  QPCardInfo mCardRef;
  CardType pCardType = CardType::AnswerCard;

  void InitializeThisCard(const QPCardInfo& card, TapCallback callback, CollisionCallback collisionCallback);
  void InitializeThisCard(const QPAnswerCardInfo& card, TapCallback callback);

  void ShowAvatar(bool show);
  engine::Routine ShowThumbs(bool show, int votesRecieved);
  void ShowExplosion(bool show);
  void ShowScore(const QPAnswerCardInfo& cardInfo, bool reset, bool showVotes);
  void EnableCardSkeletonMesh(bool enable);
  void CardSpriteAlpha(float alpha);
  // The figure has data to play the looks with.
  bool HasCardBody() const { return CardSkeletonAnim && CardSkeletonAnim->valid(); }
  // A look's tint, on the flat sprite and on every part of the figure.
  void SetLookTint(engine::Color tint);
  void SetColorForCardText(engine::Color color);
  void ResetSortOrder() {}
  void SetButtonEnabled(bool enabled);
  bool ButtonEnabled() const;
  engine::Vector3 VoteCountPosition() const;
  // The effect the layer shows ("stamp" or "blast"), empty while it shows none.
  const std::string& ShownEffect() const { return effect_; }
  bool IsMyCard() const;
  // The tap the card's button hands on.
  void OnTapped();

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Initialize(const QPCardInfo& card, TapCallback callback);
  void FindMyUser();
  bool MyUserVoted() const;
  void UpdateScoreText(int count);
  void UpdateVoteScore(int voteScore);
  void ShowEffect(const std::string& effect);

  bool skeletonShown_ = true;
  std::string effect_;
  // The flat sprite's opacity: the look's times the grid's (CardSpriteAlpha).
  float lookAlpha_ = 1, flatAlpha_ = 1;
};

}  // namespace jollivo::cards
