#pragma once
// The topic lists: the game server's deck catalogue as category rows of deck tiles, a deck
// pop-up with the deck's description and its play key, or its unlock level when locked, and a
// search overlay. PlayByTopicScreen is the solo list the hub shows; TopicSelectionScreen is
// the room admin's list inside a parent screen (TopicSelectionParentScreen.h), which shows it
// and hears its play and back.
//
// Guarantees:
// - Each fill replaces the rows; a failed fetch lists what the last one listed.
// - A locked deck's pop-up hides its play key and reads its unlock level; the tap is logged
//   ("qb_bekora_locked_topic_tap") with the player's level.
// - PlayByTopicScreen's play sets the deck (its questions, a match start) and then changes to
//   its play key's screen; a failure leaves the play key disabled until the next show.
// - TopicSelectionScreen's play hands the deck to its parent; its back, one frame later,
//   opens the friends lobby's quit pop-up while the room has no deck, else tells the parent.
// - Hiding either hides the pop-up and the search overlay and destroys the rows.
//
//   topics->_TopicParentScreen = lobby;   // the lobby's layout
//   topics->ShowScreen();                 // fetches and lists the decks
// Main thread only.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/screens/SearchScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RoomDataManager;
class TopicSelectionParentScreen;

// What both topic lists hold and do.
class TopicList {
 public:
  static constexpr float kSafeAreaOffset = -27;

  engine::Handle<CategoryItem> _CategoryTemplate;
  engine::Handle<engine::ui::Table> _CategoryTable;
  engine::Handle<engine::ui::ScrollView> _ScrollView;
  engine::Handle<engine::GameObject> _PlayPopupObject;
  engine::Handle<engine::ui::Sprite> _PlayPopupBG;
  engine::Handle<engine::ui::Label> _PlayTitle, _PlayDesc;
  engine::Handle<engine::ui::TextureWidget> _PlayIcon, _PlayIconBG;
  engine::Handle<engine::ui::Sprite> _PlayButtonSprite;
  ButtonScreenMap _PlayKey;
  engine::Handle<engine::GameObject> _LockInfoObject;
  engine::Handle<engine::ui::Label> _UnlockLevel;
  std::string _UnlockStatusText = "Reach level {NUM} to unlock this deck";
  engine::Handle<engine::ui::Label> _UnlockLevelStatus;
  engine::Handle<engine::ui::Button> _PlayPopupBackBtn, _PopupCloseBG;

  engine::Handle<DeckItem> mSelectedDeck;
  std::vector<CategoryData> mCategories;
  BKRContentComponent::Decks mDecks;

  virtual ~TopicList() = default;

  // The catalogue's answer: the rows made afresh.
  void OnDecksFetched(bool success, const std::vector<CategoryData>& categories, const BKRContentComponent::Decks& decks);
  // A tile was tapped (in a row or in the search): its pop-up.
  void OnDeckSelected(DeckItem& tile);
  static void LogLevelLocked(const std::string& deckName);
  // Every "{NUM}" of `text` as `n`.
  static std::string ReplaceStringWithNum(std::string text, int n);
  // The fetched decks, as the search takes them.
  std::vector<DeckData> FetchedDecks() const;

 protected:
  // The scroll view's y while the safe area is applied.
  virtual float SafeAreaOffset() const { return kSafeAreaOffset; }
  void HidePopup();
  void DestroyRows();
  // Asks the catalogue; the answer fills the list while `alive` watches a live screen.
  void FetchDecks(const vintor::WeakReceiver& alive);
  void AddTaps(quenbrook::home::OverlayTaps& taps, const std::function<void(engine::Handle<engine::GameObject>)>& onClick) const;
  engine::Handle<engine::GameObject> PopupBack() const;
  engine::Handle<engine::GameObject> PopupClose() const;
};

class PlayByTopicScreen : public GenericScreen, public TopicList {
 public:
  ButtonScreenMap _BackKey, _SearchKey;  // the search key's screen is the search overlay
  engine::Handle<RoomDataManager> _RoomManager;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnGetQuestions(bool success);

 protected:
  void Start() override;

 private:
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

class TopicSelectionScreen : public GenericScreen, public TopicList {
 public:
  engine::Handle<engine::ui::Button> _BackButton, _SearchButton;
  engine::Handle<SearchScreen> _SearchScreen;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<engine::ui::Label> _TimerLabel;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::ui::Label> _RoundLabel;  // may be absent
  float _ScrollYSafeArea = kSafeAreaOffset;
  engine::Handle<TopicSelectionParentScreen> _TopicParentScreen;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void UpdateScreenTime(const std::string& time, float progress);
  void UpdateRoundLabel(const std::string& text);
  bool SearchIsOpen() const { return _SearchScreen && _SearchScreen->gameObject().activeSelf(); }

 protected:
  // Set-up when first activated: the parent shows the list in the same step.
  void Awake() override;
  float SafeAreaOffset() const override { return _ScrollYSafeArea; }

 private:
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  engine::Routine BackNextFrame();
  engine::Routine ClosePopupNextFrame();

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
