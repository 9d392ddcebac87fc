#pragma once
// The topic lists' search overlay: the fetched decks as tiles, narrowed as the player types to
// those with a search-tag word that starts with the text's first word (lower case; deck names
// are not searched). A tapped result goes to the topic list's own deck handler; the overlay
// stays. The topic list activates it and calls its show and hide steps; the hub never changes
// to it. A term is reported ("qb_bekora_search") 2.5 s after its last change, or at once on
// submit; a text emptied meanwhile reports nothing. During the admin's deck round it shows the
// round's timer and closes the keyboard past 90 % of the time.
//
//   search->SetupSearchDeck(decks, [this](DeckItem& tile) { OnDeckSelected(tile); });
//   search->ShowScreen();
// Main thread only.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class SearchScreen : public GenericScreen {
 public:
  static constexpr float kReportAfter = 2.5f;
  static constexpr int kShownTermLength = 30;
  // The keyboard closes past this part of the round's time.
  static constexpr float kKeyboardCloses = 0.9f;

  engine::Handle<DeckItem> _DeckTemplate;
  engine::Handle<engine::ui::Table> _DeckTable;
  ButtonScreenMap _BackKey;
  engine::Handle<engine::ui::InputField> _SearchInput;
  engine::Handle<engine::ui::Button> _SearchClearBtn;
  std::string _SearchFoundText = "Search result for {deck}";
  std::string _SearchNotFoundText = "Sorry no decks found for {deck}";
  engine::Handle<engine::ui::Label> _SearchResultLabel;
  engine::Handle<engine::GameObject> _TryAgainObj;
  engine::Handle<engine::ui::ScrollView> _ScrollView;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::ui::Label> _TimerLabel;
  float _HeightWOSearch = 106, _HeightWSearch = 41;

  std::vector<DeckData> mDecks;
  DeckItem::Callback mCallBack;
  float mLogNextCountDown = 0;

  void SetupSearchDeck(std::vector<DeckData> inDecks, DeckItem::Callback callBack);
  void ShowScreen() override;
  void HideScreen() override;
  void UpdateScreenTime(const std::string& currentTime, float progress);
  void OnSearchChange();
  void OnSearchSubmit();

  // The decks of `decks`, in order, with a search-tag word starting with the first word of
  // `text` (lower case); none for an empty text.
  static std::vector<DeckData> Matches(const std::vector<DeckData>& decks, const std::string& text);
  // The text as the result line shows it: cut to 30 characters and "..." when longer.
  static std::string ShownTerm(const std::string& text);

 protected:
  // Set-up when first activated: the topic list shows the overlay in the same step.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  engine::Routine CloseNextFrame();
  void SetSearch(const std::vector<DeckData>& decks);
  void ClearTable();
  void SetScrollY(float y);
  void Report();

  quenbrook::home::OverlayTaps taps_;
  engine::Event<const std::string&>::Id changeId_ = 0, submitId_ = 0;
};

}  // namespace jollivo::bekora
