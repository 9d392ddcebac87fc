#pragma once
// One card of the game's highlights: its layout picked by the highlight's type, the title and
// message the server sent with the deck and the players put in, the players' photos (ticked or
// crossed on a question card), the question with its answer and trivia, and the card's colours.
// Beside it the carousel's page dot.
//
// Guarantees:
// - Player names are escaped before they go into the texts; the server's templates and the
//   tags the card adds stay as they are.
// - A player the room does not know shows as "User<n>" (n: the position, from 1) with the
//   default photo.
// - Photos scale from the range's maximum (no player) to its minimum (four or more).
//
//   card->Init(highlight, map, room->pCachedProfiles, colours[i]);
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class ProfileHighlight;

enum class HighlightType : int {
  KACCHA_NIMBU = 1,
  EK_KE_BAAD_EK = 2,
  CLEAN_SWEEP = 3,
  THANOS_SNAP = 4,
  RIGHT_CHOICE_BABY = 5,
  DECK_KA_BAAP = 6,
  PANAUTI_PANDEY = 7,
};
// The type's name ("CLEAN_SWEEP"); the number itself for a type the list does not have.
std::string HighlightTypeName(int type);

enum class HighlightCardType : int { Round = 0, Question = 1 };

struct HighlightCardMap {
  HighlightType _Type = HighlightType::KACCHA_NIMBU;
  HighlightCardType _CardType = HighlightCardType::Round;
};

struct HighlightCardColor {
  engine::Color _BGColor = engine::Color::white(), _BGStrokeColor = engine::Color::white(), _BGBricksColor = engine::Color::white();
};

struct HighlightCardSet {
  engine::Handle<engine::GameObject> _ParentSet;
  HighlightCardType _CardType = HighlightCardType::Round;
  engine::Handle<engine::ui::Label> _TitleLabel, _MessageLabel;
  engine::Handle<engine::ui::Grid> _ProfileGrid;
  bool _FillQuestion = false;
};

class HighlightCard : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> _BG, _BGBricks, _BGStrokes;
  engine::Handle<engine::ui::Label> _QuestionLabel, _AnswerLabel, _TriviaLabel;
  MinMax _ProfileScales{0.6f, 1.f}, _GridWidth{110, 180};
  engine::Handle<ProfileHighlight> _ProfileTemplate;
  std::vector<HighlightCardSet> _HighlightCardSets;
  engine::Handle<engine::GameObject> QBLogo;
  engine::Color _DeckColor = engine::Color::white();

  int pHighlightType = 0;
  GameHighlight pGameHighlight;
  const HighlightCardSet* mSelectedCardSet = nullptr;
  std::vector<UserProfileData> mForPlayers, mHighlightPlayers;

  void Init(const GameHighlight& inHighlight, const HighlightCardMap& cardMap, const std::vector<UserProfileData>& allPlayers,
            const HighlightCardColor& cardColor);
  std::string ReplaceStringWithDeckTitle(std::string inString, const std::string& inName, bool addNextLine) const;
  static std::string ReplaceStringWithDeck(std::string inString, const std::string& inName, bool addNextLine);
  static std::string ReplaceStringWithPlayers(std::string inString, const std::vector<UserProfileData>& inProfiles);
  void SetupProfiles(const std::vector<UserProfileData>& forPlayers, const std::vector<UserProfileData>& highlightPlayers,
                     bool isQuestionCard);
  // The photo scale and the grid's cell width for that many players.
  static float Interpolate(const MinMax& range, std::size_t players);
};

class NavigationDot : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> _DefaultSprite, _SelectedSprite;
  engine::Handle<engine::GameObject> _MessageObject, _AssociatedObject;

  // Also takes the taps of the dot's own button: each copy its own.
  void Init(engine::Handle<engine::GameObject> calledObject, engine::Handle<engine::GameObject> associatedObject);
  void SetSelect(bool isSelected);
  // The tap: logged, then the message object's highlights screen hears it.
  void OnTap();

 protected:
  void OnDestroy() override { taps_.Clear(); }

 private:
  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
