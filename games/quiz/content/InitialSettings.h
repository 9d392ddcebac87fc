#pragma once
// The quiz's settings document: the home screen's button layouts and the one a player was
// first given, the first-time mode, the answer prompts' bounds, the gem switch and the coin shop's items. Keys are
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

// The game's own currencies and what a shop item gives; the names double as sprite names and
// display words.
enum class ShopType : int { Reveal = 0, Coins = 1, Gems = 2 };
const char* ShopTypeName(ShopType type);

// One item of the coin shop.
struct ShopData {
  std::string Title, ID, IcoName;  // IcoName: a sprite name, or an "http" address of an icon
  ShopType ContentType = ShopType::Reveal;
  int Content = 0;  // the amount given
  ShopType CostType = ShopType::Reveal;
  float Cost = 0;
  std::string DisplayCost;
  float Discount = 0;     // per cent
  std::string ColorCode;  // hex digits without "#"
  bool Highlight = false;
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
  std::vector<ShopData> Shop;  // the document's "ShopData"

  // The first item of that id; none when nothing matches.
  const ShopData* GetShopData(const std::string& id) const;
  bool GetGemsEnabled() const { return AndroidGems; }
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
