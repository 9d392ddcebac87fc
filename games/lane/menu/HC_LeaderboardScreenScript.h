#pragma once
// The menu's leaderboard: global, weekly and friends tabs, each a scrolling table of rows
// (rank, name, trophies, picture) built once, the first time its tab opens, from the screen's
// own five placeholder players ("Name0" to "Name4", ranked 0 to 4); no backend feeds it. A line
// counts down to the quiz's daily tournament's reset ("Resets in 01: 02: 05"), redrawn when
// the seconds change; at 0 or below it hides and asks for the tournament once more. With no
// tournament clock up (no quiz scene in the app) the line stays hidden. The tab bar holds the
// screen and hides it; nothing shows it.
// Main thread.
//
//   HC_LeaderboardScreenScript::ReplaceStringWithNum("Resets in {NUM}: {NUM1}: {NUM2}", "01", "02", "05");
#include <limits>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

class HC_LeaderboardItemScript : public engine::Behaviour {
 public:
  static constexpr int kPictureHeight = 100;
  engine::Handle<engine::GameObject> m_Container;
  engine::Handle<engine::ui::Label> lbl_DotDots, lbl_No, lbl_Name, lbl_Trophies;
  engine::Handle<engine::ui::Sprite> sprt_PlayeriCon;
  engine::Handle<engine::ui::TextureWidget> txtr_PlayeriCon;
  bool isDotsRow = false;
  Hornclash::PlayerData playerData;

  // Fills the row from `data`; a gap row shows only its dots.
  void Set(const Hornclash::PlayerData& data, bool isEmpty);
};

class HC_LeaderboardScreenScript : public engine::Behaviour {
 public:
  static constexpr const char* kResetTimeTxt = "Resets in {NUM}: {NUM1}: {NUM2}";
  static constexpr float kRowScale = 0.95f;
  engine::Handle<engine::ui::Button> m_GlobalButton, m_WeeklyButton, m_FriendButtons;
  engine::Handle<engine::ui::ScrollView> globalScrollView, weeklyScrollView, friendScrollView;
  engine::Handle<engine::ui::Table> globalTable, weeklyTable, friendTable;
  std::vector<engine::Handle<HC_LeaderboardItemScript>> listGlobals, listWeeklys, listFriends;
  engine::Handle<engine::ui::Label> _ResetTimeLabel;
  std::string _ResetTimeTxt = kResetTimeTxt;
  engine::Handle<engine::GameObject> prfb_Leaderboard;
  std::vector<Hornclash::PlayerData> listPlayerData;
  // The seconds last shown; none shown yet, so the first reading is always drawn.
  double mLastTotalSecondVal = std::numeric_limits<double>::quiet_NaN();

  void GlobalButtonOnTap();
  void WeeklyButtonOnTap();
  void FriendButtonsOnTap();

  static std::string ReplaceStringWithNum(std::string text, const std::string& num, const std::string& num1,
                                          const std::string& num2);
  // "hh", "mm" and "ss" of `seconds` in the template.
  static std::string ResetText(const std::string& pattern, double seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  enum class Tab { Global, Weekly, Friends };
  void Open(Tab tab);
  vintor::WeakReceiver alive_;
};

// The screen, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_LeaderboardScreenScript> BuildLeaderboardScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
