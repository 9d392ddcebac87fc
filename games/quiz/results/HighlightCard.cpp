/*
 * Builds one highlight card from a GameHighlight and wires the page dots that stand for the cards.
 * Init picks the layout set, resolves player ids to profiles, composes the texts and then lets
 * SetupProfiles place the photos, so each step relies on the members filled by the one before. A
 * NavigationDot holds the object to notify and the card it belongs to; its tap goes to the
 * HighlightsScreen, which does the scrolling.
 */
#include "games/quiz/results/HighlightCard.h"

#include <algorithm>
#include <array>

#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/results/HighlightsScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/ProfileManager.h"

namespace jollivo::bekora {

using engine::GameObject;
using engine::Handle;
using results::ClearChildren;

namespace {

// Resumes the search behind the inserted value, so a value that contains the placeholder is not
// expanded again and the loop ends. The placeholder must not be empty, as an empty one would match
// forever.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string HighlightTypeName(int type) {
  // The order follows HighlightType, whose values start at 1, hence the minus one below: type 3
  // reads index 2, "CLEAN_SWEEP", while type 9 gives "9".
  static constexpr std::array<const char*, 7> kNames{"KACCHA_NIMBU",      "EK_KE_BAAD_EK", "CLEAN_SWEEP",   "THANOS_SNAP",
                                                     "RIGHT_CHOICE_BABY", "DECK_KA_BAAP",  "PANAUTI_PANDEY"};
  return type >= 1 && type <= int(kNames.size()) ? kNames[std::size_t(type - 1)] : std::to_string(type);
}

float HighlightCard::Interpolate(const MinMax& range, std::size_t players) {
  // A quarter of the way per player, capped at four. With the default scales 0.6 to 1, two players
  // give t = 0.5 and a scale of 0.8; with the widths 110 to 180, one player gives 162.5.
  const float t = std::clamp(float(players) * 0.25f, 0.f, 1.f);
  return range.Max + (range.Min - range.Max) * t;
}

std::string HighlightCard::ReplaceStringWithDeckTitle(std::string inString, const std::string& inName, bool addNextLine) const {
  // The line break belongs to the inserted text, so it follows the deck's name wherever the
  // template places it, and follows each occurrence.
  ReplaceAll(inString, "{deck}", "[c][" + vintor::Util::GetRGBAColorString(_DeckColor) + "]" + inName + "[-][/c]" + (addNextLine ? "\n" : ""));
  return inString;
}

std::string HighlightCard::ReplaceStringWithDeck(std::string inString, const std::string& inName, bool addNextLine) {
  ReplaceAll(inString, "{deck}", "[b][i]" + inName + "[/i][/b]" + (addNextLine ? "\n" : ""));
  return inString;
}

std::string HighlightCard::ReplaceStringWithPlayers(std::string inString, const std::vector<UserProfileData>& inProfiles) {
  // Without players the placeholders stay in the text as they are.
  if (inProfiles.empty()) return inString;
  std::string names;
  for (std::size_t i = 0; i < inProfiles.size(); ++i) {
    // One name stands alone, two read "A and B", three read "A, B and C".
    if (i > 0) names += i + 1 == inProfiles.size() ? " and " : ", ";
    // Other players' names: they can neither open nor close a tag of the card's texts.
    names += engine::ui::EscapeMarkup(inProfiles[i].Name.value_or(""));
  }
  // Both placeholders take the whole list of names. Their order is free, because "{player}" with
  // its closing brace does not match inside "{players}".
  ReplaceAll(inString, "{players}", names);
  ReplaceAll(inString, "{player}", names);
  return inString;
}

void HighlightCard::Init(const GameHighlight& inHighlight, const HighlightCardMap& cardMap, const std::vector<UserProfileData>& allPlayers,
                         const HighlightCardColor& cardColor) {
  pHighlightType = inHighlight.Type;
  pGameHighlight = inHighlight;
  mSelectedCardSet = nullptr;
  // The selected set is a pointer into _HighlightCardSets, so that vector must not grow or shrink
  // between Init and the last use of the pointer. If several sets share the card type, the last
  // one is selected.
  for (const HighlightCardSet& set : _HighlightCardSets) {
    const bool chosen = set._CardType == cardMap._CardType;
    if (chosen) mSelectedCardSet = &set;
    if (set._ParentSet) set._ParentSet->setActive(chosen);
  }
  mHighlightPlayers.clear();
  mForPlayers.clear();
  for (std::size_t i = 0; i < inHighlight.HighlightPlayers.size(); ++i) {
    const std::string& id = inHighlight.HighlightPlayers[i];
    // Players are matched by id against the room's profiles, and the highlight's order is kept. An
    // unknown id in second place becomes "User2", even if the first player was known.
    auto known = std::ranges::find_if(allPlayers, [&id](const UserProfileData& p) { return p.ID == id; });
    if (known != allPlayers.end()) {
      mHighlightPlayers.push_back(*known);
      continue;
    }
    UserProfileData stranger;
    stranger.ID = id;
    stranger.Photo = GameServerConfig::Current().DefaultPhotoUrl;
    stranger.Name = "User" + std::to_string(i + 1);
    mHighlightPlayers.push_back(std::move(stranger));
  }
  for (const std::string& id : inHighlight.ForPlayers) {
    // Searched among the highlight's own players, not the whole room, so an id that is missing
    // from HighlightPlayers is logged and dropped.
    auto found = std::ranges::find_if(mHighlightPlayers, [&id](const UserProfileData& p) { return p.ID == id; });
    if (found != mHighlightPlayers.end()) mForPlayers.push_back(*found);
    else vintor::QBDebug::LogError("for profile for id " + id + " is not present!");
  }
  if (mSelectedCardSet) {
    // The deck goes in first and the names last, so a "{deck}" typed into a player's name is not
    // replaced.
    if (mSelectedCardSet->_TitleLabel)
      mSelectedCardSet->_TitleLabel->setText(
          ReplaceStringWithPlayers(ReplaceStringWithDeckTitle(inHighlight.Title, inHighlight.DeckName, true), mHighlightPlayers));
    if (mSelectedCardSet->_MessageLabel)
      mSelectedCardSet->_MessageLabel->setText(
          ReplaceStringWithPlayers(ReplaceStringWithDeck(inHighlight.Message, inHighlight.DeckName, false), mHighlightPlayers));
    SetupProfiles(mForPlayers, mHighlightPlayers, mSelectedCardSet->_CardType == HighlightCardType::Question);
    if (mSelectedCardSet->_FillQuestion && inHighlight.Question) {
      const Question& question = *inHighlight.Question;
      if (_QuestionLabel) engine::ui::SetPlainText(*_QuestionLabel, question.Text);
      if (_TriviaLabel) engine::ui::SetPlainText(*_TriviaLabel, question.Trivia);
      // If no option is marked as the answer, the label keeps the text it had.
      auto answer = std::ranges::find_if(question.Options, [](const QuestionOption& o) { return o.IsAnswer; });
      if (_AnswerLabel && answer != question.Options.end()) _AnswerLabel->setText(answer->Option == AnswerOption::YEVO ? "YEVO" : "QUIB");
    }
  }
  if (_BG) _BG->setColor(cardColor._BGColor);
  if (_BGBricks) _BGBricks->setColor(cardColor._BGBricksColor);
  if (_BGStrokes) _BGStrokes->setColor(cardColor._BGStrokeColor);
}

void HighlightCard::SetupProfiles(const std::vector<UserProfileData>& forPlayers, const std::vector<UserProfileData>& highlightPlayers,
                                  bool isQuestionCard) {
  if (!mSelectedCardSet || !mSelectedCardSet->_ProfileGrid) return;
  engine::ui::Grid& grid = *mSelectedCardSet->_ProfileGrid;
  // Size and cell width depend on the number of highlighted players, not on how many copies
  // succeed below.
  const float scale = Interpolate(_ProfileScales, highlightPlayers.size());
  grid.cellWidth = Interpolate(_GridWidth, highlightPlayers.size());
  // Removes the photos of an earlier Init, which would otherwise stay beside the new ones.
  ClearChildren(grid.gameObject());
  Handle<ProfileManager> profiles = ProfileManager::Instance();
  for (const UserProfileData& player : highlightPlayers) {
    if (!_ProfileTemplate) break;
    Handle<GameObject> copy = engine::instantiate(_ProfileTemplate->gameObject(), &grid.transform());
    if (!copy) continue;
    copy->setActive(true);
    copy->transform().setLocalScale({scale, scale, scale});
    Handle<ProfileHighlight> photo = copy->getComponent<ProfileHighlight>();
    if (!photo) continue;
    photo->Init(player, profiles, false);
    // Both marks start off, which is how a round card keeps them. On a question card one of them
    // is turned on: players in forPlayers get the cross, the others the tick.
    photo->SetTick(false);
    photo->SetCross(false);
    if (isQuestionCard) {
      const bool crossed = std::ranges::any_of(forPlayers, [&player](const UserProfileData& p) { return p.ID == player.ID; });
      photo->SetCross(crossed);
      photo->SetTick(!crossed);
    }
    grid.reposition();
  }
}

void NavigationDot::Init(Handle<GameObject> calledObject, Handle<GameObject> associatedObject) {
  _MessageObject = std::move(calledObject);
  _AssociatedObject = std::move(associatedObject);
  SetSelect(false);
  // Cleared first, so that a dot initialised twice does not answer one tap twice.
  taps_.Clear();
  taps_.Add(engine::handleOf(gameObject()), [this] { OnTap(); });
}

void NavigationDot::SetSelect(bool isSelected) {
  if (_SelectedSprite) _SelectedSprite->gameObject().setActive(isSelected);
}

void NavigationDot::OnTap() {
  vintor::QBDebug::Log("Navigation called");
  if (!_MessageObject) return;
  // The message object must carry a HighlightsScreen; without one the tap ends after the log line.
  if (Handle<HighlightsScreen> screen = _MessageObject->getComponent<HighlightsScreen>()) screen->OnNavigationDotTap(*this);
}

}  // namespace jollivo::bekora
