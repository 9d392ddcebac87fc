/*
 * Builds a three-tab leaderboard and runs it. BuildLeaderboardScreen makes the hidden object tree
 * with three clipped lists and one hidden row template. Start fills listPlayerData, binds the tab
 * buttons and opens the Global tab through Open, which copies the template into a list that has no
 * rows yet and has each copy draw its entry with Set. Apart from that, Update polls the tournament
 * clock and redraws the countdown through ResetText until the label is hidden.
 */
#include "games/lane/menu/HC_LeaderboardScreenScript.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Panel.h"
#include "framework/UtilPictures.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/SceneTop.h"
#include "games/mini/common/DailyTournamentClock.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerData;

namespace {

constexpr int kViewWidth = 640, kViewHeight = 760, kRowWidth = 620, kRowHeight = 120;

// Pads to two digits but doesn't cut longer values: 5 gives "05" and 123 gives "123". The buffer
// has room for the longest long long with its sign.
std::string TwoDigits(long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", value);
  return text;
}

void Replace(std::string& text, const std::string& key, const std::string& value) {
  if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
}

}  // namespace

void HC_LeaderboardItemScript::Set(const PlayerData& data, bool isEmpty) {
  playerData = data;
  isDotsRow = isEmpty;
  ShowObject(m_Container, !isEmpty);
  ShowObject(lbl_DotDots, isEmpty);
  // A gap row keeps the label texts it had; they sit in the container that was just hidden.
  if (isEmpty) return;
  if (lbl_No) lbl_No->setText(std::to_string(data._Rank));
  if (lbl_Name) lbl_Name->setText(data._DisplayName);
  if (lbl_Trophies) lbl_Trophies->setText(std::to_string(data._Score));
  // The sprite and the texture share one place, so each branch shows one and hides the other. A
  // non-empty URL, such as the placeholders' "url", takes the download path.
  if (data._PhotoUrl.empty()) {
    if (sprt_PlayeriCon) {
      sprt_PlayeriCon->gameObject().setActive(true);
      Hornclash::HC_Util::SetObjectBySizeHeight(kPictureHeight, sprt_PlayeriCon->gameObject());
    }
    ShowObject(txtr_PlayeriCon, false);
    return;
  }
  ShowObject(sprt_PlayeriCon, false);
  if (!txtr_PlayeriCon) return;
  txtr_PlayeriCon->gameObject().setActive(true);
  // The callback holds a copy of the picture's handle instead of the row, and tests it again
  // because the widget may be gone when the download ends. The size is set then, whatever the
  // result flag says.
  Handle<engine::ui::TextureWidget> picture = txtr_PlayeriCon;
  vintor::Util::SetOrDownloadTexture(data._PhotoUrl, picture, {}, [picture](bool) {
    if (picture) Hornclash::HC_Util::SetObjectBySizeHeight(kPictureHeight, picture->gameObject());
  });
}

// The closing brace keeps {NUM} from matching the start of {NUM1} or {NUM2}. Each key is replaced
// once, at its first place, and a missing key changes nothing.
std::string HC_LeaderboardScreenScript::ReplaceStringWithNum(std::string text, const std::string& num,
                                                             const std::string& num1, const std::string& num2) {
  Replace(text, "{NUM}", num);
  Replace(text, "{NUM1}", num1);
  Replace(text, "{NUM2}", num2);
  return text;
}

// 3725 seconds give 1 hour with 125 left, then 2 minutes and 5 seconds: "01", "02", "05".
// Fractions are cut off, and hours don't wrap at a day, so 90000 seconds read 25 hours.
std::string HC_LeaderboardScreenScript::ResetText(const std::string& pattern, double seconds) {
  const auto hours = static_cast<long long>(seconds / 3600);
  const double rest = std::fmod(seconds, 3600.0);
  const auto minutes = static_cast<long long>(rest / 60);
  const auto secs = static_cast<long long>(std::fmod(rest, 60.0));
  return ReplaceStringWithNum(pattern, TwoDigits(hours), TwoDigits(minutes), TwoDigits(secs));
}

void HC_LeaderboardScreenScript::Start() {
  // Open makes its rows from this list, so it has to be filled before the GlobalButtonOnTap call
  // at the end of Start.
  for (int i = 0; i < 5; ++i) {
    PlayerData placeholder;
    placeholder._DisplayName = "Name" + std::to_string(i);
    placeholder._PhotoUrl = "url";
    placeholder._Rank = i;
    listPlayerData.push_back(std::move(placeholder));
  }
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (HC_LeaderboardScreenScript::*act)()) {
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_GlobalButton, &HC_LeaderboardScreenScript::GlobalButtonOnTap);
  bind(m_WeeklyButton, &HC_LeaderboardScreenScript::WeeklyButtonOnTap);
  bind(m_FriendButtons, &HC_LeaderboardScreenScript::FriendButtonsOnTap);
  GlobalButtonOnTap();
}

void HC_LeaderboardScreenScript::Update() {
  // Once the label is hidden, Update stops here, so an expired countdown doesn't ask for the
  // tournament again on each frame.
  if (!_ResetTimeLabel || !_ResetTimeLabel->gameObject().activeInHierarchy()) return;
  auto clock = common::DailyTournamentClock::Instance();
  if (!clock) {
    // No quiz scene keeps the tournament: there is nothing to count down.
    _ResetTimeLabel->gameObject().setActive(false);
    return;
  }
  const double seconds = clock->SecondsLeft();
  // This return comes before the expiry check, so a reading at or below 0 is acted on when it is
  // new, not while it repeats.
  if (seconds == mLastTotalSecondVal) return;
  _ResetTimeLabel->setText(ResetText(_ResetTimeTxt, seconds));
  mLastTotalSecondVal = seconds;
  if (seconds <= 0) {
    _ResetTimeLabel->gameObject().setActive(false);
    clock->FetchTournament();
  }
}

void HC_LeaderboardScreenScript::GlobalButtonOnTap() { Open(Tab::Global); }
void HC_LeaderboardScreenScript::WeeklyButtonOnTap() { Open(Tab::Weekly); }
void HC_LeaderboardScreenScript::FriendButtonsOnTap() { Open(Tab::Friends); }

void HC_LeaderboardScreenScript::Open(Tab tab) {
  struct Page {
    Tab tab;
    Handle<engine::ui::Button>& button;
    Handle<engine::ui::ScrollView>& view;
    Handle<engine::ui::Table>& table;
    std::vector<Handle<HC_LeaderboardItemScript>>& rows;
  };
  // The order must match the Tab enum, because pages[int(tab)] picks the page below. The members
  // are references, so pushing to page.rows fills the screen's own list.
  Page pages[] = {{Tab::Global, m_GlobalButton, globalScrollView, globalTable, listGlobals},
                  {Tab::Weekly, m_WeeklyButton, weeklyScrollView, weeklyTable, listWeeklys},
                  {Tab::Friends, m_FriendButtons, friendScrollView, friendTable, listFriends}};
  for (Page& page : pages) {
    const bool chosen = page.tab == tab;
    ShowObject(page.view, chosen);
    if (page.button)
      if (auto face = page.button->getComponent<engine::ui::Sprite>())
        face->setSpriteName(chosen ? "blue_button_base" : "grey_button_base");
  }
  Page& page = pages[int(tab)];
  // A tab that has rows keeps them, so entries added to listPlayerData later don't reach a tab
  // that was already built.
  if (!page.rows.empty() || !page.table || !prfb_Leaderboard) return;
  for (const PlayerData& entry : listPlayerData) {
    Handle<GameObject> made = engine::instantiate(*prfb_Leaderboard, &page.table->transform());
    made->transform().setLocalPosition({});
    made->transform().setLocalScale({kRowScale, kRowScale, 1});
    made->setActive(true);
    Handle<HC_LeaderboardItemScript> row = made->getComponent<HC_LeaderboardItemScript>();
    // The component is used without a test because RowTemplate puts it on the template's root
    // object.
    row->Set(entry, false);
    page.rows.push_back(row);
    page.table->reposition();
  }
  page.table->reposition();
}

namespace {

// One row: rank, picture, name and trophies on a frame, or the dots of a gap.
Handle<GameObject> RowTemplate(GameObject& parent, int depth) {
  auto frame = LaneSprite("LeaderboardRow", parent, "HC_Panel", kRowWidth, kRowHeight, false, {}, depth);
  frame->type = engine::ui::Sprite::Type::Sliced;
  auto object = ObjectOf(frame);
  auto row = object->addComponent<HC_LeaderboardItemScript>();
  row->m_Container = LaneObject("Container", *object);
  row->lbl_No = LaneLabel("Rank", *row->m_Container, "0", {-260, 0, 0}, depth + 1, 34);
  row->sprt_PlayeriCon = LaneSprite("Avatar", *row->m_Container, "HC_Avatar", 100, 100, false, {-170, 0, 0}, depth + 1);
  // Same place and size as the avatar sprite but one depth higher; Set decides which of the two
  // shows.
  row->txtr_PlayeriCon = vintor::Util::CreateTexture(*row->m_Container, "Picture", 100, 100, depth + 2);
  row->txtr_PlayeriCon->transform().setLocalPosition({-170, 0, 0});
  row->lbl_Name = LaneLabel("Name", *row->m_Container, "", {0, 0, 0}, depth + 1, 32);
  LaneSprite("Trophy", *row->m_Container, "HC_Trophy", 44, 44, false, {190, 0, 0}, depth + 1);
  row->lbl_Trophies = LaneLabel("Trophies", *row->m_Container, "0", {250, 0, 0}, depth + 1, 32);
  row->lbl_DotDots = LaneLabel("Dots", *object, "...", {}, depth + 1, 40);
  row->lbl_DotDots->gameObject().setActive(false);
  object->setActive(false);
  return object;
}

}  // namespace

Handle<HC_LeaderboardScreenScript> BuildLeaderboardScreen(GameObject& parent, int depth) {
  auto object = LaneObject("LeaderboardScreen", parent);
  LaneSprite("Bg", *object, "HC_SplashBg", 720, 1280, true, {}, depth);
  LaneLabel("Title", *object, "LEADERBOARD", {0, 540, 0}, depth + 1, 44);
  auto screen = object->addComponent<HC_LeaderboardScreenScript>();
  screen->m_GlobalButton = LaneButton("Global", *object, "blue_button_base", "Global", 200, 72, {-215, 450, 0}, depth + 1, 28);
  screen->m_WeeklyButton = LaneButton("Weekly", *object, "grey_button_base", "Weekly", 200, 72, {0, 450, 0}, depth + 1, 28);
  screen->m_FriendButtons = LaneButton("Friends", *object, "grey_button_base", "Friends", 200, 72, {215, 450, 0}, depth + 1, 28);
  screen->_ResetTimeLabel = LaneLabel("ResetTime", *object, "", {0, 385, 0}, depth + 1, 28);
  const auto tab = [&](const std::string& name, Handle<engine::ui::ScrollView>& view, Handle<engine::ui::Table>& table) {
    auto clip = LaneObject(name + "List", *object, {0, -20, 0});
    auto panel = clip->addComponent<engine::ui::Panel>();
    panel->depth = depth + 2;
    panel->clipping = engine::ui::Panel::Clipping::SoftClip;
    panel->baseClipRegion = {0, 0, float(kViewWidth), float(kViewHeight)};
    view = clip->addComponent<engine::ui::ScrollView>();
    view->movement = engine::ui::ScrollView::Movement::Vertical;
    // The table starts near the view's top left corner: x = -640 / 2 + 20 = -300 and y = 760 / 2 =
    // 380. A 620 wide row scaled by 0.95 takes 589, which fits in the 640 wide clip.
    table = LaneObject("Table", *clip, {-kViewWidth / 2.f + 20, kViewHeight / 2.f, 0})->addComponent<engine::ui::Table>();
    table->columns = 1;
    table->padding = {0, 6};
    clip->setActive(false);
  };
  tab("Global", screen->globalScrollView, screen->globalTable);
  tab("Weekly", screen->weeklyScrollView, screen->weeklyTable);
  tab("Friends", screen->friendScrollView, screen->friendTable);
  // The template hangs under the screen, not under a table, so it takes no place among the rows.
  screen->prfb_Leaderboard = RowTemplate(*object, depth + 3);
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
