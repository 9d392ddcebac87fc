/*
 * Shows the results after a match and settles what follows from them: win statistics, analytics,
 * the reward animations and the ways out. Awake builds every object once and hides it;
 * UpdatePodiumRank then orders the records, fills up to four rows, picks the offline or online set
 * of rewards and buttons, and fits the panel to the player count. Each row decides what it shows,
 * and the local player's row reports back through a callback that logs the round's end. The coin,
 * gem and XP animations run as routines over later frames and read the profile's balances and
 * level as they go.
 */
#include "games/board/online/PodiumScreen.h"

#include <algorithm>
#include <cctype>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Easing.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "framework/UtilPictures.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/online/PodiumRules.h"
#include "games/board/shell/BoardLabel.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/Util.h"
#include "games/mini/common/SceneParts.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "ui/widgets/ValueTweeners.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

// The podium's base depth; its parts add small offsets to it, and the rating popup starts 40
// higher to lie over them all.
constexpr int kDepth = 600;
constexpr int kRowHeight = 110;
constexpr int kAvatarHeight = 75;  // a row's picture

bool OnlineRound() { return PlayerProfile::isOnLineMode; }

// The prizes of the match as it started: friends share the bets of those who joined; strangers
// win what this player published ("wpr", which nothing sets yet) and the second the bet.
OnlinePrizes PrizesNow() {
  // Stays 0 without a room manager or an own entry in the room, and then a first place among
  // strangers shows no coins.
  int winPrice = 0;
  if (PhotonGameManager* manager = PhotonGameManager::Instance())
    if (const auto* me = manager->Rooms().Player(manager->Rooms().LocalActor()))
      winPrice = PhotonGameManager::GetPlayerProperties(*me).winPrice;
  const bool friends = PlayerProfile::IsFriendMode;
  // Friends are counted by who joined, strangers by the seats of the match, which is what
  // OnlinePrize expects for each.
  return {.friends = friends,
          .players = friends ? PlayerProfile::iPlayerJoinInVsFriend : PlayerProfile::iPlayerNeedToJoinOnline,
          .bet = PlayerProfile::PlayerBetAmounts,
          .winPrice = winPrice,
          .betAmount = PlayerProfile::iBetAmaount};
}

std::string Upper(std::string text) {
  // The characters go through unsigned char because toupper is undefined for negative values,
  // which the bytes of accented letters can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

Handle<GameObject> ObjectOf(const Handle<engine::ui::Sprite>& sprite) { return Handle<GameObject>(&sprite->gameObject()); }

}  // namespace

// Fills one row and, for the local player only, runs callBack before returning. Online the row
// shows coins and hides the status; offline it shows a coloured status and hides the coins.
void PodiumRow::SetValues(const PlayerData& data, const std::string& status, const std::function<void(int, int)>& callBack) {
  lbl_Name->setText(data.isMe ? "You" : data.sName);
  // The player's picture as the seat showed it, over the avatar sprite until it comes.
  sprt_Avatar->gameObject().setActive(!data.sAvatar.empty());
  Util::SetSpriteWithHeight(*sprt_Avatar, data.sAvatar, kAvatarHeight);
  // Rows are reused, so a picture from an earlier showing is hidden before the new one is asked
  // for.
  txt_Picture->gameObject().setActive(false);
  DQ_Util::ShowPlayerPicture(txt_Picture, sprt_Avatar, data.isMe, data.sUrl, kAvatarHeight);
  if (OnlineRound()) {
    lbl_Status->gameObject().setActive(false);
    const int prize = OnlinePrize(PrizesNow(), data.iPos);
    // The icon and the amount appear together, and only for a prize of at least 1.
    m_GoldIcon->setActive(prize >= 1);
    lbl_CoinAmount->gameObject().setActive(prize >= 1);
    if (prize >= 1) lbl_CoinAmount->setText(std::to_string(prize));
    // The coin flight and the round's report belong to the local player, so other rows end here.
    if (!data.isMe) return;
    auto podium = PodiumScreen::Instance();
    if (prize > 0 && podium) podium->PlayCoinAnimation(m_GoldIcon);
    // Runs for a prize of 0 as well, since the round's end is logged whether or not coins were
    // won.
    callBack(prize, DQ_MatchEndAPI::Instance().GetXpToBeRewarded());
    return;
  }
  lbl_Status->gameObject().setActive(true);
  m_GoldIcon->setActive(false);
  lbl_CoinAmount->gameObject().setActive(false);
  // Compares with the exact text PodiumStatus returns; the capitals are applied only when the
  // label is set.
  const bool winner = status == "Winner";
  lbl_Status->setColor(winner ? engine::Color32{247, 206, 36, 255}.toColor() : engine::Color32{252, 56, 56, 255}.toColor());
  lbl_Status->effect = engine::ui::Label::Effect::Outline;
  lbl_Status->effectColor = winner ? engine::Color32{236, 94, 27, 255}.toColor() : engine::Color::white();
  lbl_Status->setText(Upper(status));
  // Offline rows carry no online prize or XP, so both are reported as 0.
  if (data.isMe) callBack(0, 0);
}

// Registers the method under the name that invoke uses in UpdatePodiumRank; the two texts must
// stay the same.
PodiumScreen::PodiumScreen() { registerOperation("ShowRateUs", &PodiumScreen::ShowRateUs); }

void PodiumScreen::ShowRateUs() {
  // Counts each request, even when there is no popup to pass it to.
  ++rateUsAsked;
  if (rateUs) rateUs->ShowRateUs();
}

// The rating popup over the podium, hidden: nothing in the game shows it.
void PodiumScreen::BuildRateUs() {
  Handle<GameObject> holder = GameObject::create("RateUs", gameObject());
  rateUs = holder->addComponent<DQ_RateUsScript>();
  rateUs->m_RateUsScreenContainer = MenuPanel(*holder, "Container", 600, 700, kDepth + 40);
  GameObject& panel = *rateUs->m_RateUsScreenContainer;
  rateUs->lbl_Msg = MenuLabel(panel, "Message", DQ_RateUsScript::listMsg[0], {0, 60, 0}, 32, kDepth + 43);
  rateUs->lbl_Msg->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  rateUs->lbl_Msg->setSize(520, 120);
  rateUs->m_CoinToIcon = ObjectOf(common::MakeSprite("CoinIcon", panel, "coin_icon", 48, 48, {-200, 290, 0}, kDepth + 43));
  rateUs->lbl_CoinsCount = MenuLabel(panel, "Coins", "", {-110, 290, 0}, 34, kDepth + 43);
  common::MakeSprite("GemIcon", panel, "gems_icon", 48, 48, {60, 290, 0}, kDepth + 43);
  rateUs->lbl_GemsCount = MenuLabel(panel, "Gems", "", {150, 290, 0}, 34, kDepth + 43);
  // Takes the podium's flying icon and coin label as they are now, so Awake has to create both
  // before calling this method.
  rateUs->prfb_CoinGemIcon = prfb_FlyingIcon;
  rateUs->podiumCoins = lbl_Coins;
  Handle<GameObject> character = GameObject::create("Character", panel);
  character->transform().setLocalPosition({0, 150, 0});
  rateUs->Skel_Char = character->addComponent<engine::anim::SkeletonAnimation>();
  character->addComponent<engine::ui::FigureWidget>()->setDepth(kDepth + 43);
  rateUs->m_RateUmButton = MenuButton(panel, "Rate", "dq_button", 240, 90, {0, -180, 0}, "Rate", kDepth + 42);
  rateUs->m_ClosedButton = MenuButton(panel, "Close", "dq_close", 70, 70, {260, 310, 0}, "", kDepth + 42);
}

void PodiumScreen::Awake() {
  // Rows find the podium through Instance when they start the coin flight, so it is registered
  // before anything else.
  RegisterInstance();
  m_Podium = GameObject::create("Podium", gameObject());
  common::MakeTappable("Shade", *m_Podium, "dq_loading", 720, 1280, {}, kDepth);
  sprt_Background = common::MakeSprite("Panel", *m_Podium, "dq_panel", 600, 1000, {}, kDepth + 1);
  sprt_Background->type = engine::ui::Sprite::Type::Sliced;
  lbl_Title = MakeBoardLabel("Title", *m_Podium, {0, 420, 0}, 56, kDepth + 3);
  lbl_Title->setText("Results");
  // The balances the flights land on.
  m_CoinTarget = ObjectOf(common::MakeSprite("CoinIcon", *m_Podium, "coin_icon", 48, 48, {-200, 340, 0}, kDepth + 3));
  lbl_Coins = MenuLabel(*m_Podium, "Coins", "", {-110, 340, 0}, 34, kDepth + 3);
  m_GemTarget = ObjectOf(common::MakeSprite("GemIcon", *m_Podium, "gems_icon", 48, 48, {60, 340, 0}, kDepth + 3));
  lbl_Gems = MenuLabel(*m_Podium, "Gems", "", {150, 340, 0}, 34, kDepth + 3);
  // The template every flying icon is copied from.
  prfb_FlyingIcon = ObjectOf(common::MakeSprite("FlyingIcon", *m_Podium, "coin_icon", 60, 60, {}, 100));
  prfb_FlyingIcon->setActive(false);

  m_Table = GameObject::create("Table", *m_Podium);
  m_Table->transform().setLocalPosition({0, -30, 0});
  // Four rows are made for the largest match; a smaller one hides the rest.
  for (int k = 0; k < 4; ++k) {
    Handle<GameObject> object = GameObject::create("Row" + std::to_string(k), *m_Table);
    // Starting heights of 165, 55, -55 and -165. LayOutFor replaces them when the player count is
    // known.
    object->transform().setLocalPosition({0, 165.0f - kRowHeight * k, 0});
    Handle<PodiumRow> row = object->addComponent<PodiumRow>();
    row->sprt_Avatar = common::MakeSprite("Avatar", *object, "UserIcon_01", 75, 75, {-235, 0, 0}, kDepth + 3);
    // The picture takes the avatar's place, size and depth, so either can stand for the player
    // without moving the row.
    row->txt_Picture = vintor::Util::CreateTexture(*object, "Picture", 75, 75, kDepth + 3);
    row->txt_Picture->transform().setLocalPosition({-235, 0, 0});
    row->txt_Picture->gameObject().setActive(false);
    // The names read from one edge after the pictures, a short one as much as a long one.
    row->lbl_Name = MakeBoardLabel("Name", *object, {-180, 0, 0}, 40, kDepth + 3);
    row->lbl_Name->setPivot(engine::ui::Pivot::Left);
    row->lbl_Status = MakeBoardLabel("Status", *object, {170, 0, 0}, 36, kDepth + 3);
    row->m_GoldIcon = ObjectOf(common::MakeSprite("GoldIcon", *object, "coin_icon", 44, 44, {110, 0, 0}, kDepth + 3));
    row->lbl_CoinAmount = MakeBoardLabel("CoinAmount", *object, {190, 0, 0}, 36, kDepth + 3);
    m_Rows.push_back(row);
  }
  // Offline the coins the match granted; online the XP and a level's gems.
  m_CoinContainer = GameObject::create("CoinContainer", *m_Podium);
  m_CoinContainer->transform().setLocalPosition({0, -250, 0});
  m_RewardCoinIcon = ObjectOf(common::MakeSprite("RewardCoinIcon", *m_CoinContainer, "coin_icon", 56, 56, {-50, 0, 0}, kDepth + 3));
  lbl_RewardCoins = MenuLabel(*m_CoinContainer, "RewardCoins", "", {40, 0, 0}, 40, kDepth + 3);
  m_XpContainer = GameObject::create("XpContainer", *m_Podium);
  // Sits at the same spot as the coin container; only one of the two is shown at a time.
  m_XpContainer->transform().setLocalPosition({0, -250, 0});
  lbl_Xp = MenuLabel(*m_XpContainer, "Xp", "", {-90, 25, 0}, 40, kDepth + 3);
  common::MakeSprite("XpBarBack", *m_XpContainer, "dq_xp_bar_back", 320, 22, {0, -30, 0}, kDepth + 3)->type =
      engine::ui::Sprite::Type::Sliced;
  XpBar = common::MakeSprite("XpBar", *m_XpContainer, "dq_xp_bar", 320, 22, {0, -30, 0}, kDepth + 4);
  // A filled sprite shows the share set by its fill amount, from 0 to 1, which is what FillXpBar
  // animates.
  XpBar->type = engine::ui::Sprite::Type::Filled;
  XpBar->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  XpBar->setFillAmount(0);
  m_LevelUpGems = GameObject::create("LevelUpGems", *m_XpContainer);
  m_LevelUpGems->transform().setLocalPosition({90, 25, 0});
  common::MakeSprite("Icon", *m_LevelUpGems, "gems_icon", 56, 56, {-40, 0, 0}, kDepth + 3);
  lbl_LevelUpGems = MenuLabel(*m_LevelUpGems, "Label", "", {30, 0, 0}, 40, kDepth + 3);

  // Has to come after the flying icon and the coin label, whose handles it copies.
  BuildRateUs();

  auto button = [this](const char* name, const char* sprite, float x) {
    return MenuButton(*m_Podium, name, sprite, 120, 120, {x, -400, 0}, "", kDepth + 2);
  };
  m_HomeButton = button("Home", "button_Home", -110);
  // The online home button stands in the middle because it is shown alone; offline, home and
  // replay stand to either side.
  m_OnlineHomeButton = button("OnlineHome", "button_Home", 0);
  m_ReplayButton = button("Replay", "button_Replay", 110);
  m_HomeButton->onClick.add([this] { HomeButtonTap(); });
  m_OnlineHomeButton->onClick.add([this] { HomeButtonTap(); });
  m_ReplayButton->onClick.add([this] { ReplayButtonTap(); });
  m_Podium->setActive(false);
}

// The coins and gems are the balances the animations start from. Rows are filled before the
// rewards because the loop finds the local player's row, which the XP animation and the rating
// request need.
void PodiumScreen::UpdatePodiumRank(const std::vector<PlayerData>& records, int coins, int gems) {
  ranks = records;
  coinsBefore = coins;
  gemsBefore = gems;
  ++shown;
  m_Podium->setActive(true);
  lbl_Gems->setText(DQ_Util::DisplayIndianFormet(gems));
  // Starts with the bet already taken off, the same value CoinFlight counts up from, so the label
  // does not jump. The wider type keeps the subtraction from overflowing.
  lbl_Coins->setText(DQ_Util::DisplayIndianFormet(static_cast<long long>(coins) - PlayerProfile::iBetAmaount));

  const std::vector<PlayerData> byPlace = PodiumOrder(records);
  // Set before the rows are filled, since RoundEndEvent reads it for a pass-and-play round.
  iPlayerCount = static_cast<int>(byPlace.size());
  if (PlayerProfile::IsFTUE()) {
    quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(EventParameterMapping::APP_NAME, 5, GameConfig::listTutorial[4], 1, {});
    // Cleared right after the tutorial step is logged, so the next podium does not log it again.
    PlayerProfile::IsFTUE(false);
  }
  const bool online = PlayerProfile::isOnLineMode;
  // Pass and play adds neither to the rounds played nor to the wins.
  const bool counted = online || PlayerProfile::round_type == "vs_computer";
  if (counted) PlayerProfile::TotalRounds(PlayerProfile::TotalRounds() + 1);

  iMyPos = 0;
  // Must be reset before the loop, because the local player's row calls RoundEndEvent from inside
  // it.
  roundEndLogged_ = false;
  for (size_t k = 0; k < m_Rows.size(); ++k) {
    m_Rows[k]->gameObject().setActive(static_cast<int>(k) < iPlayerCount);
    if (static_cast<int>(k) >= iPlayerCount) continue;
    const PlayerData& data = byPlace[k];
    const std::string status = PodiumStatus(iPlayerCount, static_cast<int>(k));
    // The result is stored before SetValues, whose callback sends round_result with the round's
    // event.
    if (data.isMe) {
      // This is the row, not the record's place: in a match of two, a player who did not finish
      // has place -1 but row 1.
      iMyPos = static_cast<int>(k);
      if (status == "Winner") {
        if (counted) CountWin();
        PlayerProfile::round_result = "won";
      } else {
        // A loss ends the running streak in every mode, also in pass and play where wins are not
        // counted.
        PlayerProfile::CurrWinStreak(0);
        PlayerProfile::round_result = "lost";
      }
    }
    m_Rows[k]->SetValues(data, status, [this](int reward, int xp) { RoundEndEvent(reward, xp); });
  }

  m_CoinContainer->setActive(!online);
  m_XpContainer->setActive(online);
  m_LevelUpGems->setActive(false);
  if (online) {
    lbl_Xp->setText("");
    // Started after the loop, since the XP to show depends on the row found there.
    startRoutine(ShowBarAnim(iMyPos), "xp");
  } else {
    // Offline the amount comes from the match-end interface, not from the online prize rules.
    lbl_RewardCoins->setText(std::to_string(DQ_MatchEndAPI::Instance().GetGoldToBeRewarded()));
    PlayCoinAnimation(m_RewardCoinIcon);
  }

  LayOutFor(iPlayerCount);
  m_HomeButton->gameObject().setActive(!online);
  m_OnlineHomeButton->gameObject().setActive(online);
  m_ReplayButton->gameObject().setActive(!online);
  // Asked for only with the local position at 0, after a delay that leaves the results visible
  // first.
  if (iMyPos == 0) invoke("ShowRateUs", kRateUsDelay);
  // A hosted invite game is ended as soon as its results are up, without waiting for a button.
  if (online)
    if (auto host = DQ_GameManager::Instance(); host && host->IsLoadedFromGameInvite()) host->EndGame("");
}

// Heights are measured from the panel's edges. For two players the panel is 750 high, so top is
// 375: the title goes to 295, the balances to 215, the rows to 115 and 5 within the table, the
// rewards to -175 and the buttons to -275.
void PodiumScreen::LayOutFor(int players) {
  static constexpr int kHeights[] = {650, 750, 850, 1000};
  // Any other count keeps the current layout, since the height table has four entries.
  if (players < 1 || players > 4) return;
  sprt_Background->setSize(600, kHeights[players - 1]);
  const float top = kHeights[players - 1] / 2.0f, bottom = -top;
  // Changes the height only; x and z keep the values set in Awake.
  auto atHeight = [](GameObject& object, float y) {
    engine::Vector3 at = object.transform().localPosition();
    at.y = y;
    object.transform().setLocalPosition(at);
  };
  atHeight(lbl_Title->gameObject(), top - 80);
  for (GameObject* balance : {&*m_CoinTarget, &lbl_Coins->gameObject(), &*m_GemTarget, &lbl_Gems->gameObject()})
    atHeight(*balance, top - 160);
  // The table stands 30 below the centre.
  for (size_t k = 0; k < m_Rows.size(); ++k) atHeight(m_Rows[k]->gameObject(), top - 260 - kRowHeight * float(k));
  atHeight(*m_CoinContainer, bottom + 200);
  atHeight(*m_XpContainer, bottom + 200);
  for (const auto& button : {m_HomeButton, m_OnlineHomeButton, m_ReplayButton}) atHeight(button->gameObject(), bottom + 100);
}

// Win statistics are kept online and against the computer, never for pass and play.
void PodiumScreen::CountWin() {
  PlayerProfile::CurrWinStreak(PlayerProfile::CurrWinStreak() + 1);
  // Compares after the running streak has grown: a best of 4 with a streak going from 4 to 5
  // becomes 5.
  PlayerProfile::WinStreak(std::max(PlayerProfile::WinStreak(), PlayerProfile::CurrWinStreak()));
  PlayerProfile::TotalWins(PlayerProfile::TotalWins() + 1);
  // Each win adds to the total and to exactly one of the computer, friends or online counts.
  if (!PlayerProfile::isOnLineMode) PlayerProfile::TotalComputerWins(PlayerProfile::TotalComputerWins() + 1);
  else if (PlayerProfile::IsFriendMode) PlayerProfile::TotalFriendsWins(PlayerProfile::TotalFriendsWins() + 1);
  else PlayerProfile::TotalOnlineWins(PlayerProfile::TotalOnlineWins() + 1);
}

// Logs the round once for each podium shown, then for online rounds also the coins won. The player
// counts come from a different field for each round type.
void PodiumScreen::RoundEndEvent(int iReward, int iXp) {
  if (roundEndLogged_) return;
  // Set before the type is examined, so a type not handled below also uses up this podium's one
  // report.
  roundEndLogged_ = true;
  quenbrook::GameAnalyticsEventTracker::Round round;
  round.roundId = PlayerProfile::round_Id;
  round.roundMode = PlayerProfile::round_type;
  round.roundStartType = PlayerProfile::round_start_type;
  round.levelFirstPlay = PlayerProfile::IsFTUE();
  round.roundNum = 1;
  round.result = PlayerProfile::round_result;
  const std::string& type = PlayerProfile::round_type;
  if (type == "pass_n_play") {
    round.adultPlayers = iPlayerCount;
  } else if (type == "vs_computer") {
    round.adultPlayers = 1;
    round.botPlayers = PlayerProfile::iAiCounrt;
  } else if (type == "play_online" || type == "vs_friends") {
    const auto match = LudoInGameScript::Instance();
    // Without a running match the bots count as 0.
    const int bots = match ? match->iOnlineBotInMatch : 0;
    // Bots fill seats among strangers, so four seats with one bot are reported as three people and
    // one bot; friends are reported without bots.
    round.adultPlayers = type == "vs_friends" ? PlayerProfile::iPlayerJoinInVsFriend : PlayerProfile::iPlayerNeedToJoinOnline - bots;
    round.botPlayers = type == "vs_friends" ? 0 : bots;
    round.xpValueAdded = iXp;
    round.basicCurrSpent = iReward;
  } else {
    // An unlisted type sends neither the round event nor the coin event.
    return;
  }
  auto& tracker = quenbrook::GameAnalyticsEventTracker::Instance();
  tracker.LogRoundEnded(EventParameterMapping::APP_NAME, round, {});
  // Offline rounds stop here, as the coin event describes an online prize. A prize of 0 is still
  // logged.
  if (!OnlineRound()) return;
  const int players = type == "vs_friends" ? PlayerProfile::iPlayerJoinInVsFriend : PlayerProfile::iPlayerNeedToJoinOnline;
  quenbrook::GameAnalyticsEventTracker::Economy prize;
  // Four players give "play_online_4_player"; friends rounds use the same form with the number who
  // joined.
  prize.cat1 = "source", prize.cat2 = "gameplay", prize.cat3 = "play_online_" + std::to_string(players) + "_player";
  prize.skuContent = "coin";
  prize.basicCurrSpent = iReward;
  tracker.LogEconomy(EventParameterMapping::APP_NAME, "Screen", "gameplay", prize);
}

void PodiumScreen::PlayCoinAnimation(Handle<GameObject> from) { startRoutine(CoinFlight(std::move(from)), "coins"); }

void PodiumScreen::PlayGemsAnimation(Handle<GameObject> from, int iAddCount) {
  // The amount is written before the flight starts, so the gems' label is filled while its icons
  // are in the air.
  lbl_LevelUpGems->setText("+" + std::to_string(iAddCount));
  startRoutine(GemFlight(std::move(from)), "gems");
}

// Takes the handle by value, so the routine keeps its own copy while it is suspended.
engine::Routine PodiumScreen::CoinFlight(Handle<GameObject> from) {
  auto icons = FlyIcons(prfb_FlyingIcon, std::move(from), m_CoinTarget,
                        {.sprite = "coin_icon", .icons = 10, .firstWait = 0.5f, .handOver = 0.18f, .move = 0.5f,
                         .longerSide = 60, .landScale = 0.4f},
                        [this] { ++coinsFlown; });
  // Waits for the flight to finish, so the balance starts counting only once the icons are done.
  co_await std::move(icons);
  // The target is read after the flight and so includes coins added to the profile in the
  // meantime.
  auto counter = quenbrook::widgets::TweenLabelCounter::Begin(lbl_Coins->gameObject(), 0.5f, PlayerProfile::Coins());
  // The label shows grouped digits, which the counter cannot read back.
  if (counter) counter->from = coinsBefore - PlayerProfile::iBetAmaount;
}

// Works like CoinFlight with five icons, but sets the final balance at once instead of counting up
// to it.
engine::Routine PodiumScreen::GemFlight(Handle<GameObject> from) {
  auto icons = FlyIcons(prfb_FlyingIcon, std::move(from), m_GemTarget,
                        {.sprite = "gems_icon", .icons = 5, .firstWait = 0.5f, .handOver = 0.18f, .move = 0.5f,
                         .longerSide = 60, .landScale = 0.4f},
                        [this] { ++gemsFlown; });
  co_await std::move(icons);
  lbl_Gems->setText(std::to_string(PlayerProfile::Gems()));
}

// Shows the XP earned, then fills the bar to the current level's share, or through a full bar
// first when a level was gained. It detects the gain by comparing the level at the start with the
// level 0.8 seconds later.
engine::Routine PodiumScreen::ShowBarAnim(int myPos) {
  XpBar->setFillAmount(0);
  // Read before the first wait; taken any later, it could already be the new level and the gain
  // would go unseen.
  const std::shared_ptr<LevelItem> before = DQ_LevelManager::GetCurrLevel();
  lbl_Xp->setAlpha(0);
  co_await engine::waitSeconds(0.5f);
  // The reward follows the level held at the start and the player's row; without a level the
  // match-end interface supplies it.
  const int xp = before ? before->GetXPRewardForPos(myPos) : DQ_MatchEndAPI::Instance().GetXpToBeRewarded();
  lbl_Xp->setText("XP " + std::to_string(xp));
  engine::ui::AlphaTween::begin(lbl_Xp->gameObject(), 0.3f, 1);
  co_await engine::waitSeconds(0.3f);
  const std::shared_ptr<LevelItem> after = DQ_LevelManager::GetCurrLevel();
  co_await engine::waitSeconds(0.3f);
  // Both levels must exist to be compared; a missing one leaves the decision to the gem reward.
  const bool levelled = before && after && before->LevelNumber() < after->LevelNumber();
  if (DQ_MatchEndAPI::Instance().GetGemToBeRewarded() <= 0 && !levelled) {
    co_await FillXpBar(DQ_LevelManager::DisplayLevel().fill);
    co_return;
  }
  // The old level's bar runs to full first, then drops to 0 and fills again to the share reached
  // in the new level.
  co_await FillXpBar(1);
  m_LevelUpGems->setActive(true);
  // The gems are those of the level held at the start, the one just completed, not of the level
  // reached.
  const int gems = before ? before->LevelUpGemsAwarded() : DQ_MatchEndAPI::Instance().GetGemToBeRewarded();
  XpBar->setFillAmount(0);
  // Not awaited, so the new level's bar fills while the gems are already flying.
  startRoutine(FillXpBar(DQ_LevelManager::DisplayLevel().fill), "xpFill");
  quenbrook::GameAnalyticsEventTracker::Economy levelUp;
  levelUp.cat1 = "source", levelUp.cat2 = "xp_level_up";
  levelUp.cat3 = "LevelNumber_" + std::to_string(after ? after->LevelNumber() : 0);
  levelUp.skuContent = "gem";
  levelUp.premCurrSpent = gems;
  quenbrook::GameAnalyticsEventTracker::Instance().LogEconomy(EventParameterMapping::APP_NAME, "Screen", "gameplay", levelUp);
  PlayGemsAnimation(m_LevelUpGems, gems);
}

// Moves the bar over half a second from wherever it stands, so a second fill can carry on from a
// reset or partial bar.
engine::Routine PodiumScreen::FillXpBar(float to) {
  constexpr float kSeconds = 0.5f;
  const float from = XpBar->fillAmount();
  // The sprite can be destroyed between frames when the scene changes, so its handle is tested
  // again after each wait.
  for (float t = 0; t < kSeconds && XpBar;) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    // The time share is capped at 1 because the last frame usually runs past the half second.
    if (XpBar) XpBar->setFillAmount(from + (to - from) * engine::ease::apply(engine::ease::Method::EaseIn, std::min(1.0f, t / kSeconds)));
  }
  // Sets the exact end value, whatever the easing left on the last frame.
  if (XpBar) XpBar->setFillAmount(to);
}

// Switches off all three buttons, so a second tap cannot leave or restart again while the next
// scene loads.
void PodiumScreen::ButtonsOff() {
  for (auto* button : {&m_HomeButton, &m_ReplayButton, &m_OnlineHomeButton})
    if (auto collider = (*button)->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(false);
}

void PodiumScreen::HomeButtonTap() {
  ButtonsOff();
  // Saved before leaving, so the round just played is on record as the last one when the menu
  // opens.
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  // Covers both modes: the room is left only when online and in one, while the hosted game is
  // ended either way.
  LeaveRoomAndGame();
  PlayTapSound();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
}

void PodiumScreen::ReplayButtonTap() {
  std::vector<int> skins;
  // Collects the skins from 1 to 4 that the player does not use, in random order: with skin 2
  // chosen, the list is a shuffle of 1, 3 and 4.
  for (int skin = 1; skin <= 4; ++skin)
    if (skin != PlayerProfile::CurrentSkinId()) skins.push_back(skin);
  PlayerProfile::listOfSkinIDs = Util::Shuffle(skins);
  ButtonsOff();
  // RoundEndEvent reports this as the start type of a later round, which sets a replay apart.
  PlayerProfile::round_start_type = "restart";
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  PlayTapSound();
  // The replay button is hidden online, so only the computer and the shared-device modes are told
  // apart here. The new match is started before its scene is loaded.
  DQ_MatchEndAPI::Instance().StartMatch(PlayerProfile::round_type == "vs_computer" ? quenbrook::GameMode::Solo
                                                                                    : quenbrook::GameMode::Local);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

}  // namespace jollivo::dicequest
