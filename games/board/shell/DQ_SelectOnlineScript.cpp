/*
 * Drives the set-up before an online match: colour, bet, seats, then the start. The base class
 * holds the bet stepping, previews and start checks, and calls the virtual RedrawBetLabels
 * whenever the bet changes, so each screen writes its own labels. Choices go into the static
 * PlayerProfile as they are made, and the seat count is read back from there. A showing must set
 * the first bet before it picks seats, because that step resets the count to four.
 */
#include "games/board/shell/DQ_SelectOnlineScript.h"

#include "engine/Application.h"
#include "engine/Collider.h"
#include "framework/QBDebug.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {
namespace {

// Indexed by kRed to kYellow, so the order here must match those constants.
constexpr std::array<const char*, 4> kColourNames = {"red", "green", "blue", "yellow"};

void LogScreenOpen(const char* uiName) {
  PlayerProfile::ui_type = "Popup";
  PlayerProfile::ui_name = uiName;
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Six small bets, then 1000 to 10000 in steps of 500, which is 19 more: 25 in all.
std::vector<int> FriendsBets() {
  std::vector<int> bets = {50, 100, 200, 300, 400, 500};
  for (int bet = 1000; bet <= 10000; bet += 500) bets.push_back(bet);
  return bets;
}

}  // namespace

// Two seats give 190% of the bet with the stake included: 50 gives 95. Otherwise it is 95% of the
// pot less the player's own stake: 50 at four seats gives 200 * 95 / 100 - 50 = 140. Multiplying
// before dividing keeps the fraction until the end, and the largest bet here, 10000 * 4 * 95 =
// 3,800,000, fits an int.
int MatchSetupScript::WinAmount(int bet, int seats) {
  if (seats == 2) return bet * 190 / 100;
  return bet * seats * 95 / 100 - bet;
}

void MatchSetupScript::Start() {
  // The colour is captured by value, so each button keeps its own index. The call is virtual, so a
  // tap also reaches the online screen's override.
  for (int colour = 0; colour < 4; ++colour)
    if (auto& button = m_ColourButtons[static_cast<size_t>(colour)])
      button->onClick.add([this, colour] { ColourButtonOnTap(colour, true); });
  if (m_DecButton) m_DecButton->onClick.add([this] { DecButtonOnTap(); });
  if (m_IncButton) m_IncButton->onClick.add([this] { IncButtonOnTap(); });
  if (m_SkinsButton) m_SkinsButton->onClick.add([this] { SkinsButtonOnTap(); });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
}

void MatchSetupScript::OnDisable() {
  // The callback holds a bare this, so it is dropped when the screen is hidden; ShowFirstBet sets
  // it again at the next showing.
  if (herosScreenScript) herosScreenScript->CallBack = nullptr;
}

void MatchSetupScript::ShowFirstBet(const char* uiName) {
  LogScreenOpen(uiName);
  // Set before the labels are redrawn, because the online win label is worked out from it. The
  // friends screen keeps the four; the online screen then changes it to two.
  PlayerProfile::iPlayerNeedToJoinOnline = 4;
  PlayerProfile::listColorBase.assign(kColourNames.begin(), kColourNames.end());
  iBetIndex = 0;
  // Needs a non-empty list, which both constructors provide. The bet is taken without looking at
  // the coins; StartMatch checks that.
  iBetValues = listBets.front();
  RedrawBetLabels();
  if (herosScreenScript) herosScreenScript->CallBack = [this](bool picked) { PackUpdateCallBack(picked); };
}

void MatchSetupScript::StartPreviews() {
  // Both Start and OnEnable come here, as does a pack pick, so a running pass is stopped before
  // another dresses the same four characters.
  stopRoutine("previews");
  startRoutine(DressFourPreviews(previews), "previews");
}

void MatchSetupScript::PackUpdateCallBack(bool) { StartPreviews(); }

void MatchSetupScript::ColourButtonOnTap(int colour, bool tapped) {
  // The colour is stored whether or not this was a real tap; the flag is just handed to the sound.
  PlayerProfile::sColor = kColourNames[static_cast<size_t>(colour)];
  PlayTapSound(tapped);
}

void MatchSetupScript::DecButtonOnTap() {
  PlayTapSound();
  // The button is hidden at the first bet, yet this check still keeps the index from reaching -1.
  if (iBetIndex <= 0) {
    vintor::QBDebug::LogError("iBetIndex : " + std::to_string(iBetIndex));
    return;
  }
  iBetValues = listBets[static_cast<size_t>(--iBetIndex)];
  RedrawBetLabels();
  UpdateIncDecButton();
}

void MatchSetupScript::IncButtonOnTap() {
  PlayTapSound();
  if (iBetIndex >= static_cast<int>(listBets.size()) - 1) {
    vintor::QBDebug::LogError("iBetIndex : " + std::to_string(iBetIndex));
    return;
  }
  // Tests the next bet before moving, so a refusal leaves index and value as they were. Online
  // with 300 coins at bet 100, the next step is 500: the alert shows and 100 stays.
  if (PlayerProfile::Coins() < listBets[static_cast<size_t>(iBetIndex + 1)]) {
    ShowNotEnoughCoins("You do not have enough Coins?");
  } else {
    iBetValues = listBets[static_cast<size_t>(++iBetIndex)];
    RedrawBetLabels();
  }
  UpdateIncDecButton();
}

void MatchSetupScript::UpdateIncDecButton() {
  if (m_DecButton) m_DecButton->gameObject().setActive(iBetIndex > 0);
  // With the five online bets, the plus button shows up to index 3 and hides at 4. Coins play no
  // part in it.
  if (m_IncButton) m_IncButton->gameObject().setActive(iBetIndex <= static_cast<int>(listBets.size()) - 2);
}

void MatchSetupScript::SkinsButtonOnTap() {
  PlayTapSound();
  if (herosScreenScript) herosScreenScript->gameObject().setActive(true);
}

void MatchSetupScript::CloseButtonOnTap(bool tapped) {
  PlayTapSound(tapped);
  gameObject().setActive(false);
}

void MatchSetupScript::ShowNotEnoughCoins(const std::string& message) {
  if (!insufficientCoinGem) return;
  insufficientCoinGem->gameObject().setActive(true);
  insufficientCoinGem->ShowAlert("Alert", message, "OKAY", "GET COINS", true, false);
}

void MatchSetupScript::StartMatch(engine::ui::Button& tapped, bool friendMode, int seats) {
  PlayTapSound();
  // Catches the first bet too, which was set unchecked: 30 coins against a bet of 50 stop here.
  // Nothing is written to the profile until this and the connection check have passed.
  if (PlayerProfile::Coins() < iBetValues) return ShowNotEnoughCoins("Not enough coins to play in this room!");
  if (!ReachableElseAlert()) return;
  Show(m_LoadingScreen, true);
  PlayerProfile::iBetAmaount = iBetValues;
  PlayerProfile::iWinPrice = WinAmount(iBetValues, seats);
  PlayerProfile::IsFriendMode = friendMode;
  // Equal to the friend flag because the friends screen starts a match here just for a room it
  // creates; joining takes another path.
  PlayerProfile::IsCreateRoom = friendMode;
  PlayerProfile::isOnLineMode = true;
  PlayerProfile::PlayerIndex = 0;
  PlayerProfile::isUpdatePhotonPlayerList = false;
  // Keeps a second tap from starting the match again while the scene loads.
  if (auto collider = tapped.gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(false);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

// The list is filled on construction because OnEnable reads its first entry.
DQ_SelectOnlineScript::DQ_SelectOnlineScript() { listBets = {50, 100, 500, 1000, 5000}; }

void DQ_SelectOnlineScript::OnEnable() {
  ShowFirstBet("play_online_prep");
  ColourButtonOnTap(kBlue, false);
  // Must follow ShowFirstBet, which set four seats: this makes it two and rewrites the win label,
  // from 140 to 95 for the first bet of 50.
  Bot1ButtonOnTap(false);
  UpdateIncDecButton();
  StartPreviews();
}

void DQ_SelectOnlineScript::Start() {
  MatchSetupScript::Start();
  if (m_Bot1Button) m_Bot1Button->onClick.add([this] { Bot1ButtonOnTap(true); });
  if (m_Bot3Button) m_Bot3Button->onClick.add([this] { Bot3ButtonOnTap(); });
  if (m_PlayButton) m_PlayButton->onClick.add([this] { PlayButtonOnTap(); });
  ColourButtonOnTap(kBlue, true);
  StartPreviews();
}

void DQ_SelectOnlineScript::ColourButtonOnTap(int colour, bool tapped) {
  MatchSetupScript::ColourButtonOnTap(colour, tapped);
  // Shows one marker and hides the rest; the markers must stand in the same order as the colour
  // names.
  for (size_t i = 0; i < m_ColourSelected.size(); ++i) Show(m_ColourSelected[i], static_cast<int>(i) == colour);
}

void DQ_SelectOnlineScript::Bot1ButtonOnTap(bool tapped) {
  PlayTapSound(tapped);
  SelectSeats(2);
}

void DQ_SelectOnlineScript::Bot3ButtonOnTap() {
  PlayTapSound();
  SelectSeats(4);
}

void DQ_SelectOnlineScript::SelectSeats(int seats) {
  Show(m_Bot1Selected, seats == 2);
  Show(m_Bot3Selected, seats == 4);
  if (lbl_2Player) MarkLabel(*lbl_2Player, seats == 2);
  if (lbl_4Player) MarkLabel(*lbl_4Player, seats == 4);
  // Stored before the label is redrawn, since SetWinAmountLabel takes the seat count from the
  // profile.
  PlayerProfile::iPlayerNeedToJoinOnline = seats;
  SetWinAmountLabel();
}

void DQ_SelectOnlineScript::SetWinAmountLabel() {
  if (lbl_WinPrice) lbl_WinPrice->setText("WIN\n" + std::to_string(WinAmount(iBetValues, PlayerProfile::iPlayerNeedToJoinOnline)));
}

void DQ_SelectOnlineScript::RedrawBetLabels() {
  if (lbl_EntryValue) lbl_EntryValue->setText(std::to_string(iBetValues));
  SetWinAmountLabel();
}

void DQ_SelectOnlineScript::PlayButtonOnTap() {
  if (m_PlayButton) StartMatch(*m_PlayButton, false, PlayerProfile::iPlayerNeedToJoinOnline);
}

DQ_PlayWithFriendScript::DQ_PlayWithFriendScript() { listBets = FriendsBets(); }

// There is no seat choice on this screen, so the four set by ShowFirstBet stands.
void DQ_PlayWithFriendScript::OnEnable() {
  ShowFirstBet("vs_friends_prep");
  ColourButtonOnTap(kBlue, false);
  StartPreviews();
  UpdateIncDecButton();
}

void DQ_PlayWithFriendScript::Start() {
  MatchSetupScript::Start();
  PlayerProfile::iPlayerJoinInVsFriend = 0;
  if (m_CreatRoomButton) m_CreatRoomButton->onClick.add([this] { CreatRoomButtonOnTap(); });
  if (m_JoinRoomButton) m_JoinRoomButton->onClick.add([this] { JoinRoomButtonOnTap(); });
  ColourButtonOnTap(kBlue, true);
  StartPreviews();
}

void DQ_PlayWithFriendScript::RedrawBetLabels() {
  const std::string bet = DQ_Util::DisplayIndianFormet(iBetValues);
  if (lbl_EntryValue) lbl_EntryValue->setText(bet);
  // The second label repeats the entry bet here; the online screen shows the winnings in its
  // place.
  if (lbl_WinPrice) lbl_WinPrice->setText("Entry\n" + bet);
}

void DQ_PlayWithFriendScript::CreatRoomButtonOnTap() {
  if (m_CreatRoomButton) StartMatch(*m_CreatRoomButton, true, 4);
}

// Does not go through StartMatch: it stores the bet, marks the room as not created here and hands
// over to the room-code screen without loading a scene.
void DQ_PlayWithFriendScript::JoinRoomButtonOnTap() {
  PlayerProfile::iBetAmaount = iBetValues;
  PlayTapSound();
  PlayerProfile::IsCreateRoom = false;
  Show(m_EnterRoomIdScreen, true);
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
