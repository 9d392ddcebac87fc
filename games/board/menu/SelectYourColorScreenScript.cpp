/*
 * Gathers the set-up of a match against the computer in PlayerProfile's static fields, which are
 * complete before Play loads the match scene. The seat list depends on both the colour and the bot
 * count, so a change of count runs the colour choice again. The tapped flag lets the same handlers
 * serve real taps and silent resets.
 */
#include "games/board/menu/SelectYourColorScreenScript.h"

#include <algorithm>

#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/Util.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {
namespace {

// The position is the colour index, and SeatsFor also walks this order round the board.
constexpr std::array<const char*, 4> kSeats = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};

}  // namespace

// With three bots the list starts at the chosen colour and wraps: colour 2 gives green, yellow,
// blue, red. Any other count gives blue and green whatever the colour.
std::vector<std::string> SelectYourColorScreenScript::SeatsFor(int colour, int bots) {
  if (bots != 3) return {"BluePlayer", "GreenPlayer"};
  std::vector<std::string> seats;
  for (int i = 0; i < 4; ++i) seats.emplace_back(kSeats[static_cast<size_t>((colour + i) % 4)]);
  return seats;
}

void SelectYourColorScreenScript::Start() {
  for (int colour = 0; colour < 4; ++colour)
    if (auto& button = m_ColourButtons[static_cast<size_t>(colour)])
      button->onClick.add([this, colour] { ColourButtonOnTap(colour, true); });
  if (m_PlayButton) m_PlayButton->onClick.add([this] { PlayButtonOnTap(); });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (m_Bot1Button) m_Bot1Button->onClick.add([this] { Bot1ButtonOnTap(true); });
  if (m_Bot3Button) m_Bot3Button->onClick.add([this] { Bot3ButtonOnTap(); });
  if (m_SkinsButton) m_SkinsButton->onClick.add([this] { SkinsButtonOnTap(); });
  ColourButtonOnTap(0, true);
}

void SelectYourColorScreenScript::OnEnable() {
  PlayerProfile::ui_type = "Popup";
  PlayerProfile::ui_name = "vs_computer_prep";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  // Assigned, not added, so showing the screen again replaces the callback instead of stacking a
  // second one.
  if (skinScreenScript) skinScreenScript->CallBack = [this](bool) { UpdateSpineAnim(); };
  // The colour goes first because the bot choice looks up the seat name it stores. The bot choice
  // then rebuilds the seats with one bot, so a count left over from an earlier showing does not
  // last.
  ColourButtonOnTap(0, false);
  Bot1ButtonOnTap(false);
  UpdateSpineAnim();
}

void SelectYourColorScreenScript::UpdateSpineAnim() {
  // Stopping the named routine first keeps an earlier dressing from running on beside the new one.
  stopRoutine("characters");
  startRoutine(DressFourPreviews(characters), "characters");
}

void SelectYourColorScreenScript::SkinsButtonOnTap() {
  PlayTapSound();
  if (skinScreenScript) skinScreenScript->gameObject().setActive(true);
}

void SelectYourColorScreenScript::ColourButtonOnTap(int colour, bool tapped) {
  PlayTapSound(tapped);
  PlayerProfile::PlayerNameInAiMode = "BluePlayer";
  PlayerProfile::iRotationIndex = colour;
  PlayerProfile::arrOfPlayers = SeatsFor(colour, PlayerProfile::iAiCounrt);
  for (int i = 0; i < 4; ++i)
    if (auto& mark = m_ColourSelected[static_cast<size_t>(i)]) mark->setActive(i == colour);
}

// Every colour stores "BluePlayer" as the player's seat, so a change of bot count selects
// blue again.
void SelectYourColorScreenScript::ReapplyColour() {
  for (int colour = 0; colour < 4; ++colour)
    if (PlayerProfile::PlayerNameInAiMode == kSeats[static_cast<size_t>(colour)]) return ColourButtonOnTap(colour, false);
}

void SelectYourColorScreenScript::Bot1ButtonOnTap(bool tapped) { SelectBots(1, tapped); }
void SelectYourColorScreenScript::Bot3ButtonOnTap() { SelectBots(3, true); }

void SelectYourColorScreenScript::SelectBots(int bots, bool tapped) {
  PlayTapSound(tapped);
  if (m_Bot1Selected) m_Bot1Selected->setActive(bots == 1);
  if (m_Bot2Selected) m_Bot2Selected->setActive(false);
  if (m_Bot3Selected) m_Bot3Selected->setActive(bots == 3);
  // The count has to be stored before ReapplyColour, which builds the seats from it: 3 gives four
  // seats, 1 gives two.
  PlayerProfile::iAiCounrt = bots;
  ReapplyColour();
  if (lbl_2Player) MarkLabel(*lbl_2Player, bots == 1);
  if (lbl_4Player) MarkLabel(*lbl_4Player, bots == 3);
}

void SelectYourColorScreenScript::PlayButtonOnTap() {
  PlayerProfile::round_start_type = "cold_start";
  PlayerProfile::round_type = "vs_computer";
  if (m_LoadingScreen) m_LoadingScreen->setActive(true);
  PlayTapSound();
  PlayerProfile::isOnLineMode = false;
  PlayerProfile::IsAiMode = true;
  auto& skins = PlayerProfile::listOfSkinIDs;
  // Takes the equipped skin out of the profile's own list, one entry at most, so that the shuffled
  // rest does not start with the player's skin. If it is not in the list, the list is only
  // shuffled.
  if (auto mine = std::find(skins.begin(), skins.end(), PlayerProfile::CurrentSkinId()); mine != skins.end()) skins.erase(mine);
  skins = Util::Shuffle(skins);
  DQ_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

void SelectYourColorScreenScript::CloseButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
