#pragma once
// The quiz's settings document: the home screen's button layouts and the one a player was
// first given, the first-time mode, the answer prompts' bounds and the gem switch. Keys are
// read without regard to letter case; unknown keys are ignored; a missing one leaves its
// field empty, 0 or false; a mode may be a number or its name.
//
// Guarantees: ChooseInitialSettings always gives a document: the downloaded one when it came
// and reads as a settings object, else the copy shipped in the resources, else (that copy
// unreadable too) an empty one. PinHomeLayout keeps the layout a player was first given for
// as long as a document still offers a layout of that id.
//
//   auto settings = ChooseInitialSettings(request.succeeded(), request.text());
//   PinHomeLayout(*settings);
// Main thread only (PinHomeLayout reads and writes the quiz's preferences).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "games/quiz/gameplay/RoundMode.h"

namespace jollivo::bekora {

struct HomeButton {
  std::string Name;
  RoundMode Mode = RoundMode::None;
  std::string Color;  // hex digits without "#"
  float PosX = 0, PosY = 0, Width = 0, Height = 0;
};

struct HomeButtonLayout {
  std::string LayoutID;
  std::vector<HomeButton> Buttons;
};

struct BKRInitialSettings {
  std::string Version;
  std::vector<HomeButtonLayout> HomeBtnLayout;
  std::string SelectedLayout;
  RoundMode FTUEMode = RoundMode::None;
  int RoundsToPrompt = 0;
  int QuesToPrompt = 0;
  bool AndroidGems = false;
  bool iOSGems = false;
};

inline constexpr const char* kShippedSettingsResource = "Bekora\\jsons\\bkrsettings";

// None when the text is not JSON, not an object, or has a known key of the wrong kind.
std::shared_ptr<BKRInitialSettings> ParseInitialSettings(std::string_view json);

// `downloaded` is the fetched body when the fetch succeeded, none after a failure or the skip.
std::shared_ptr<BKRInitialSettings> ChooseInitialSettings(const std::optional<std::string>& downloaded);

void PinHomeLayout(BKRInitialSettings& settings);

// The layout named by SelectedLayout, or none.
const HomeButtonLayout* CurrentHomeBtnLayout(const BKRInitialSettings& settings);

// The start-up's load: a fresh copy fetched over HTTP, given up after kSkipSeconds of game
// time for the shipped one. Whichever ends first stops the other, so `applied` runs once and
// a reply after the skip is never read. Both routines belong to `owner`: they stop with it.
class InitialSettingsLoad {
 public:
  static constexpr double kSkipSeconds = 5;
  using Applied = std::function<void(std::shared_ptr<BKRInitialSettings>)>;

  void Start(engine::Behaviour& owner, std::string url, Applied applied);
  bool IsLoading() const { return owner_ != nullptr; }

 private:
  engine::Routine Fetch(std::string url);
  engine::Routine Skip();
  void Finish(std::optional<std::string> downloaded);

  engine::Behaviour* owner_ = nullptr;
  engine::RoutineHandle fetch_, skip_;
  Applied applied_;
};

}  // namespace jollivo::bekora
