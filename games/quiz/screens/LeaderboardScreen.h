#pragma once
// The quiz's daily leaderboard: the top rows, the player's standing with the rows around it
// when the player is not near the top, and the countdown to the next reset. From it the player
// goes home or, after an online round, straight into another online game with strangers.
//
// Guarantees:
// - Rows exist only while the screen is shown; each repopulate starts from none.
// - The player among the first 8: those rows (never more than came), an ellipsis when fewer
//   rows were shown than came, no standings. Otherwise the first 3, an ellipsis when more than
//   3 came, then the standings around the player without the rows already shown.
// - A failed top fetch leaves one "YOU" row of "--"; a failed standings fetch adds one.
// - The countdown reads the tournament's seconds as hours, minutes and seconds of at least two
//   digits and changes only when they change; at 0 or less it hides and a fetch follows.
//
//   leaderboard->_LeaderboardTopperData.push_back({._Rank = 1, ._Color = gold, ._EnableTrophy = true});
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/DailyTournament.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;
class RoomDataManager;

// One row of the leaderboard.
class LeaderboardItem : public engine::Behaviour {
 public:
  static constexpr const char* kNone = "--";

  engine::Handle<Profile> _Profile;
  engine::Handle<engine::ui::Label> _ScoreLabel, _WinLabel, _RankLabel;
  engine::Handle<engine::ui::Sprite> _Trophy, _Bg;

  void Init(const PlayerData& entry, engine::Handle<ProfileManager> profileManager, engine::Color colour, int incrementScore,
            bool enableTrophy);
  // The player's own placeholder row: "YOU" and "--" values.
  void InitDefault(engine::Handle<ProfileManager> profileManager, engine::Color colour, int incrementScore, bool enableTrophy);

 private:
  void Show(const std::string& id, const std::string& photo, const std::string& name, engine::Handle<ProfileManager> manager);
  void Dress(engine::Color colour, bool enableTrophy, bool own);
};

struct LeaderboardTopperData {
  int _Rank = 0;
  engine::Color _Color = engine::Color::white();
  bool _EnableTrophy = false;
};

class LeaderboardScreen : public GenericScreen {
 public:
  static constexpr int kTopRows = 8, kRowsAboveStanding = 3;
  static constexpr float kGearDelay = 1.5f;

  ButtonScreenMap _HomekKey, _ReplayKey;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<RoomDataManager> _RoomManager;
  std::vector<LeaderboardTopperData> _LeaderboardTopperData;
  engine::Color _SelfEntryBGColor = engine::Color::white();
  engine::Handle<engine::ui::Label> _ResetTimeLabel;
  std::string _ResetTimeTxt = "Resets in {NUM}: {NUM1}: {NUM2}";
  engine::Handle<engine::GameObject> _EllipsesTemplate;
  engine::Handle<LeaderboardItem> _LeaderboardTemplate;
  int _RecordNumber = 8;
  std::optional<PlayerData> mSelfData;
  engine::Handle<engine::ui::Table> _Table;
  double mLastTotalSecondVal = 0;
  float mHomeBtnPositionX = 0;
  std::vector<std::string> mPlayerAdded;
  int _IncrementedScore = 0;  // the player's score increase of the online round just ended

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  void PopulatePlayers();
  void SetTournamentTime();

  // What a top fetch shows: its first `rows` entries, then an ellipsis when `ellipsis`, then
  // the standings around the player when `standings`.
  struct Plan {
    int rows = 0;
    bool ellipsis = false, standings = false;
  };
  static Plan PlanRows(const std::vector<PlayerData>& entries, const std::string& me);
  // The countdown's text for `seconds` under `format`.
  static std::string ResetText(const std::string& format, double seconds);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLeaderboardFetch(bool success, std::optional<PlayerData> own, std::vector<PlayerData> entries);
  void OnStandingdFetch(bool success, std::vector<PlayerData> entries);
  void OnTournamentUpdated();
  void AddRow(const PlayerData* entry, bool useToppers, int index);
  void AddEllipsis();
  void ClearRows();
  void LayOut();
  engine::Routine DelayedGear();
  engine::Routine Replay();

  engine::Event<>::Id tournamentUpdated_{};
  bool listening_ = false;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
