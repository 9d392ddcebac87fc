#pragma once
// One side of a match: blue (the local player, bottom) or red (top). It owns the side's mana
// bar, its deck queue, its hand of slots and the next-card preview, the playing of a card onto
// a lane, its three towers, the crowns it won and its player panel.
//
// Guarantees:
// - Mana is a fill counter of fTimeToFillFullMana seconds for 10 units; a card of cost c needs
//   and takes c x (full / 10) of it; the bar shows counter / full, the label the units cut to
//   a whole number; the refill pauses 0.3 s after a play.
// - The deck queue is padded to 8 with copies of random cards (never the last one) and dealt
//   shuffled; a played card joins its back; unknown card ids are left out; an empty queue
//   keeps the preview's card until a play adds one.
// - Online the blue side sends one placement at a time and plays its own echo by the card id
//   and lane it carried (the first hand slot holding that card); an echo it cannot match is
//   logged and ignored. The red side pays an opponent's card with no check, mirrors its lane
//   to 6 - n and its drop y to -y, rounded to hundredths half to even.
// - A fallen tower closes its lanes on both sides and gives the other side a crown 1 s later.
// - A person plays by tapping a card then a lane, or by dragging a card onto a lane; a drag
//   counts only over the side's own lane tap areas. With two people on one phone each side
//   follows the touch it began with: the side that began dragging second follows the second
//   touch until the first lifts. Refusals deselect; only the lane's no-space badge shows.
// - Online the red panel names the room's other player as it published itself (name,
//   trophies, its picture when it gave an address, else its avatar).
// - The bot (the red side with isAI) plays only through SlotCardOnTap and LaneOnTap, from the
//   card lists of its behaviour: spells first where the lanes call for them, then bulls on the
//   lanes their rules give; every draw comes from the engine's seeded Random or the framework's
//   shuffle. Its first turn comes 4 s after the start against the computer (1 s in a
//   tutorial), each next one 1.5 to 5.5 s later; a delayed play onto a lane blocked meanwhile
//   is dropped with no mana spent. It switches card lists at most once a match.
// Main thread.
//
//   side->PlaceCardOnLane(side->listSlots[0], lane, LocalTimeOfDayMillis() + 500);
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/BotBehaviour.h"
#include "games/lane/core/PhotonGameManager.h"

namespace jollivo::lane {

class HC_PlayerInfoPopupScript;

class Card;
class HC_LaneScript;
class HC_SlotScript;
class HC_TowerHealthScript;

class HC_PlayerScript : public engine::Behaviour {
 public:
  static constexpr float kPlayHold = 0.3f;
  static constexpr size_t kPaddedDeck = 8;
  static constexpr float kOfflineDelayMillis = 500;
  // A side's starting health: full, the first tutorial's bot, both sides of the first match
  // after the tutorials. The second tutorial's bot starts at the tuning's playerHealth.
  static constexpr float kFullHealth = 65;
  static constexpr float kFirstTutorialBotHealth = 16;
  static constexpr float kFirstMatchHealth = 33;

  bool isBlueTeam = true;
  bool isAI = false;
  bool isUpdateUI = false;
  bool isDeplayCard = true;
  float fTimeToFillFullMana = 10;
  float fCurrentFillMana = 0;
  float fCurrentMana = 0;
  float fManaFillStopeBy = 0;
  float manaBarValue = 0;
  engine::Handle<engine::ui::Sprite> manaBar;
  engine::Handle<engine::ui::Label> lbl_ManaCount;
  engine::Handle<engine::GameObject> m_2xManaGen;
  engine::Handle<engine::ui::Label> lbl_IncManaValues;
  std::deque<std::shared_ptr<Card>> cards;
  std::vector<engine::Handle<HC_SlotScript>> listSlots;
  engine::Handle<HC_SlotScript> m_NextCardSlotScript;
  std::vector<engine::Handle<HC_SlotScript>> listNextSlotShouldBeFill;
  engine::Handle<HC_SlotScript> selectedCrad;
  engine::Handle<HC_LaneScript> selectedLane;
  float m_dragEndPositionY = -0.35f;
  float fMaxHeath = kFullHealth, fCurrentHeath = kFullHealth;
  // The health bar over its white under-fill, and its percent label.
  engine::Handle<engine::ui::Sprite> healthBar, spr_HealthWhiteFiller;
  engine::Handle<engine::ui::Label> lbl_HealthCount;
  std::map<int64_t, float> dicDemage;
  // The lanes 1 to 5 as the local player sees them.
  std::vector<engine::Handle<HC_LaneScript>> listLanes;

  // Towers, crowns and the panel.
  std::vector<engine::Handle<HC_TowerHealthScript>> listTowerHealthScript;
  std::vector<engine::Handle<engine::anim::SkeletonAnimation>> towerSkeletons;
  int iCrownCollectCount = 0;
  engine::Handle<engine::GameObject> m_Crown;
  engine::Handle<engine::ui::Label> lbl_CrownCount;
  std::vector<std::string> listDestroyAnimName = {"tower_l", "tower_m", "tower_r"};
  std::vector<std::string> listLoopAnimName = {"tower_loop_l", "tower_loop_m", "tower_loop_r"};
  engine::Handle<engine::ui::Label> lbl_PlayerName, lbl_TrophyCount;
  int iTrophyCount = 0;
  // The red side's opponent online, as the room's other player published itself.
  Hornclash::NetworkPlayerInfo redNetworkPlayerInfo;
  engine::Handle<engine::GameObject> m_PlayerIcon;
  engine::Handle<engine::ui::TextureWidget> texture_PlayeriCon;
  engine::Handle<HC_PlayerInfoPopupScript> m_PlayerInfoPopup;
  engine::Handle<engine::ui::Sprite> m_NetworkAlert;
  // The side's panel (crowns, health, player info), which the match fits to the screen.
  engine::Handle<engine::GameObject> m_Container;
  engine::Handle<engine::GameObject> m_ManaConsumablePoint, m_HealthConsumablePoint;
  engine::Handle<engine::GameObject> m_TrophyIcon, m_ManaBg, m_NextCardSlot, m_DeckCards, m_PlayerBg;
  std::vector<engine::Handle<engine::GameObject>> listEndOfMatch;
  // Online, the blue side waits for its own placement to come back before it sends another.
  bool isAwaitingEcho = false;

  // Input: the board's camera, the touches down when this side's last drag began, one
  // highlight and one damage light per lane (lane 1 first), the cost marker over the mana bar.
  engine::Handle<engine::Camera> _Camera;
  int InputTouchCount = 1;
  std::vector<engine::Handle<engine::GameObject>> listLaneHeightLight, laneDamageLight;
  engine::Handle<engine::ui::Sprite> spr_ManaRequiredThatCard;
  engine::Handle<engine::GameObject> m_FingerEffefct;
  // The first tutorial's highlight of the health panel and its arrow.
  engine::Handle<engine::GameObject> m_HealthOuterBg, m_TutorialArrow;
  int iFingerAnimIndex = 1;

  // The bot's behaviour for the match, one record per card of its current list, and which of
  // its two switches has happened.
  std::shared_ptr<BehaviourItem> behaviourItem;
  std::vector<CardBehaviour> listCardBehaviour;
  bool isTowersDestoryed = false, isTimerCondition = false;
  static constexpr float kFirstTurnVsComputer = 4;
  static constexpr float kFirstTurnTutorial = 1;
  // The turned-back panel background's height in its container: in the first tutorial, else.
  static constexpr float kOpponentBgYFirstTutorial = 450;
  static constexpr float kOpponentBgY = 100;
  static constexpr float kTurnThinking = 0.6f;

  void InitAndStart();
  void IncDefalutMana();
  void ShowBoosterManaMsg();
  void ShowTimeOverManaMsg();
  void ShowHealthManaMsg();
  // The boosted-refill marker shown with the rate followed by "x" ("2x", "1.5x").
  void ShowManaRate(float rate);
  void UpdateManaBar();
  void PlaceCardOnLane(const engine::Handle<HC_SlotScript>& slotScript, const engine::Handle<HC_LaneScript>& lane,
                       int64_t lTimeToPlacecard);
  // The local player's (or the second player's) play: stamped offline, sent online.
  bool PlayCard(const engine::Handle<HC_SlotScript>& slotScript, const engine::Handle<HC_LaneScript>& lane);
  void RPC_Revice_PlaceCardOnLane(int64_t lTimeToPlacecard, bool isFlipLane, const std::string& sCardId, int iLaneId,
                                  float dragEndPositionY);
  bool CanAfford(const HC_SlotScript& slot) const;
  void SlotCardOnTap(engine::GameObject& go);
  void SlotCardOnDragStart(engine::GameObject& go);
  void SlotCardOnDrag(engine::GameObject& go, engine::Vector2 delta);
  void SlotCardOnDragEnd(engine::GameObject& go);
  void LaneOnTap(engine::GameObject& go);
  // The object under the followed touch, or none.
  engine::Handle<engine::GameObject> ReturnClickedObject() const;
  void Deselect();
  // A pickup a unit of this side touched: health (type 0) or mana (type 1) by its reward, then
  // it flies to the matching point of the panel and goes; other types change nothing.
  void CollectConsumable(engine::GameObject& goItem);
  engine::Routine IncManaBy(int iIncManaSlot, engine::Handle<engine::GameObject> pickup = {});
  engine::Routine IncHealthBy(int iIncHealthPer, engine::Handle<engine::GameObject> pickup = {});
  void SetNextCardInSlot(bool ready);

  // The bot.
  void CardsForAI(bool isNormal, bool isTimebase, bool isTowerDystroy);
  engine::Routine PlayAITurn(float delay);
  engine::Handle<HC_LaneScript> UseCard(engine::Handle<HC_LaneScript> goLane,
                                        const std::vector<engine::Handle<HC_SlotScript>>& tempPowerCardList,
                                        const std::string& cardID);
  engine::Handle<HC_LaneScript> GetLaneSpawnLane();
  float GetsPawnTimeForBot(const std::string& cardId) const;
  engine::Routine PlaceCardOnLane_AI(float delay, engine::Handle<HC_SlotScript> slot,
                                     engine::Handle<HC_LaneScript> lane, int64_t lTimeStamp);

  // The tutorial's hints on this side's health panel.
  engine::Routine ShowHealthOuterBg();
  engine::Routine ShowHealthArrow();
  engine::Routine HideHealthOuterBg();
  // Shows the tutorial hand again with its drag hint from the first slot.
  void PlayHandAnimAgain();

  void ReduceHealthBarBy(float fDecHealthValue, int iLaneId);
  void CallBackBlockLane(int iLaneIndex);
  void AddCrown(int iCrownPos);
  void UpdateNetworkStatus();
  // Online only: the player-info popup, filled from this side.
  void PlayerIconButtonOnTap();
  void HidePlayerInfo();
  void HideInMatchObjects();
  // The badge's colour for a ping in milliseconds.
  static engine::Color PingColour(int ping);
  // Deck ids padded to 8 as the deal does: copies of a random card but the last.
  static void PadDeck(std::deque<std::shared_ptr<Card>>& deck);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetNextCard();
  void ShowMana();
  void ClearSelection();
  void BindInput();
  // The cost marker hidden and every hand slot unselected.
  void LowerHand();
  // Where the followed touch is on the screen; the event's own pointer once none is left.
  std::optional<engine::Vector2> FollowedTouch() const;
  std::optional<engine::Vector3> FollowedWorldPoint() const;
  bool IsOwnTapArea(const engine::GameObject& object) const;
  void HideLights(bool fade);
  engine::Routine FillThatSlotByNextCard(engine::Handle<HC_SlotScript> slot);
  engine::Routine PlayDestroyAnim(int index);
  engine::Routine PlayCrownAnim(engine::Handle<engine::GameObject> crown, int count);
  void SetUpPanel();
  // The red side of a player alone on the phone (against the computer, online, a tutorial's bot):
  // its hand, preview and mana hidden, its panel background turned back to read upright.
  void SetUpOpponentPanel();
  void ShowRoomOpponent();
  // The per-frame switch of the bot's card list.
  void CheckBotCardLists();
  // The spell rules of UseCard: the lane that calls for the card, or none.
  engine::Handle<HC_LaneScript> LaneForSpell(const std::string& cardID);
  engine::Handle<HC_LaneScript> RandomBotLane() const;
  // The red side of a match against the computer, or of the first two tutorials, deals the
  // bot's cards.
  bool DealsBotCards() const;
  HC_PlayerScript* OtherSide() const;
};

}  // namespace jollivo::lane
