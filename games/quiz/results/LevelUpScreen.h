#pragma once
// The level-up panel the round end shows once per level gained: it slides in from the right,
// names the new level and lists one row per kind of reward (new topics with their icons, coins,
// gems, reveal answers, the reveal's one-time tool-tip), and a tap on its prompt slides it out
// to the left, hands back to the round end and destroys it.
//
// Guarantees:
// - A panel is made off-screen at x 700 and invisible; 0.2 s after it is made it slides in
//   over 0.5 s and logs "qb_bekora_level_up" with the new level; its rows fade in 0.1 s apart
//   from 0.2 s after they are made.
// - A row's icons come from the deck when it holds one, else from the download cache
//   ("BKRDeckIcons", the icon address's SHA-1); a row retries its failed downloads, all icons
//   together, four times in all, 0.5 s after each failure, then keeps the template's look.
//
//   panel->SetUp(reward);   // right after instantiating the template under the round end
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/rooms/PlayerInfo.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace engine {
class Texture;
}

namespace jollivo::bekora {

class RoundEndScreen;

enum class LevelUpType : int { Decks = 0, Reveal = 1, Coins = 2, Gems = 3 };

// The texts of the rows.
std::string NewTopicsTitle(std::size_t decks);
std::string NewTopicsBody(const std::vector<std::shared_ptr<DeckData>>& decks);
// "+1 Coin", "+2 Coins" and the like.
std::string CountTitle(int count, const std::string& one, const std::string& many);

struct LevelUpDeck {
  engine::Handle<engine::GameObject> _DeckObject;
  std::vector<engine::Handle<engine::ui::TextureWidget>> _DeckTextures;
  std::vector<engine::Handle<engine::ui::TextureWidget>> _DeckBG;
};

struct LevelUpTypeMap {
  LevelUpType _Type = LevelUpType::Decks;
  engine::Handle<engine::GameObject> _Object;
};

class LevelUpItem : public engine::Behaviour {
 public:
  static constexpr int kIconRetries = 3;  // four downloads in all after the first failure's count
  static constexpr double kRetryDelay = 0.5, kToolTipDelay = 2, kToolTipFade = 0.5;
  static constexpr float kTitleAloneY = -14;
  static constexpr const char* kIconFolder = "BKRDeckIcons";

  engine::Handle<engine::ui::Label> _Title, _Body;
  std::vector<LevelUpDeck> _DeckSet;
  std::vector<LevelUpTypeMap> _LevelUpTypeMaps;
  engine::Handle<engine::GameObject> _Tooltip;
  engine::Handle<engine::ui::Label> _ToolTipLabel;

  LevelUpTypeMap mCurrectLevelMap;
  int mIconRetryNumber = kIconRetries;

  void Init(const std::string& title, const std::string& body, LevelUpType type, const std::string& toolTip);
  void SetDeckData(const std::vector<std::shared_ptr<DeckData>>& data);
  void SetDisplayIcon(engine::Handle<engine::ui::TextureWidget> icon, std::shared_ptr<DeckData> deckData);
  void SetDisplayTexture(engine::Handle<engine::ui::TextureWidget> icon, std::shared_ptr<engine::Texture> texture);
  void OnFileDownloaded(bool status, const std::shared_ptr<engine::Texture>& result, engine::Handle<engine::ui::TextureWidget> icon,
                        std::shared_ptr<DeckData> deckData);

 private:
  engine::Routine DelayedToolTip();
  engine::Routine RetryIcon(engine::Handle<engine::ui::TextureWidget> icon, std::shared_ptr<DeckData> deckData);

  vintor::WeakReceiver alive_;
};

class LevelUpScreen : public GenericScreen {
 public:
  static constexpr float kStartX = 700, kOutX = -700, kSlideSeconds = 0.5f;
  static constexpr double kStartDelay = 0.2, kRowDelay = 0.2, kRowStagger = 0.1;
  static constexpr float kRowFade = 0.9f;
  static constexpr const char* kDefaultRevealTooltip =
      "Reveals the right answer to you. Everyone gets to know you are using it though!";

  engine::Handle<engine::ui::Label> _LevelNameLabel, _LevelNumLabel;
  engine::Handle<engine::GameObject> _TapToContinue, _AnimatedObjects;
  engine::Handle<LevelUpItem> _LevelUpTemplate;
  engine::Handle<engine::ui::Table> _Table;
  engine::Handle<RoundEndScreen> _RoundEndScreen;
  std::string _RevealTooltipText = kDefaultRevealTooltip;

  PlayerReward mLevelReward;

  void Start() override;
  void SetUp(const PlayerReward& reward);
  void ShowScreen() override;
  void HideScreen() override;
  void LogLevelup();
  void OnSlideIn();
  void OnSlideOut();
  void PopulateData();
  void PopulateLevelUpItems();
  engine::Handle<LevelUpItem> GetLevelUpItem(int idx);
  void ButtonOnTap(engine::GameObject& go);

 private:
  engine::Routine Arrive();
  void ClearRows();

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
