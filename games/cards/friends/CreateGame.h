#pragma once
// The host's waiting room of a friends-mode game: the code the others type, the deck's title
// and picture, the players so far and their count, and whether the game may start (how many
// more are needed, or that too many joined). The host picks a content level and a length and
// presses play (601 in the game's room); the back arrow slides to the main screen, the leave
// button leaves the room and the hosted game. Its replies are the connector's namespace
// "CREATE", registered when the screen first starts.
//
// Guarantees:
// - Play sends nothing outside the deck's player limits (and is hidden then).
// - The match length is the first toggle on's value, 1 with none on.
// - The code goes to the platform's lobby once per screen, the first time one is known.
// - Replies are ignored while the player has left through this screen; a deck change to a
//   "TCO" deck needs 3 players, any other 2.
//
//   create->CreateNewGame();  // {"adult_mode": level, "match_length": 5, "room": "game_7"}
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

// The content level: the slider's position picks one of three.
class Adult_Slider : public engine::Behaviour {
 public:
  static constexpr int kShownSize = 24, kOtherSize = 20;
  static inline const std::vector<std::string> levels_text_bluff = {"Family Friendly", "Make it Fun", "Bring it ON"};

  int32_t level = 0;
  std::string game_level;
  bool first_time = true;
  std::vector<engine::Handle<engine::ui::Label>> adult_lbls;
  engine::Handle<engine::ui::Slider> adult_slider;

  // 0 up to 0.25, 2 from 0.75, 1 between.
  static int32_t LevelAt(float position);
  void UpdateAdultLevel();
};

// One game-length toggle: its value is the match length sent while it is on.
class GameLength : public engine::Behaviour {
 public:
  int32_t value = 5;
  engine::Handle<engine::ui::Toggle> toggle;
  bool isSelected() const { return toggle && toggle->value(); }
};

// The game-length slider: its count (5, 7 or 10) is shown only; the start takes the toggles'.
class GameLength_Slider : public engine::Behaviour {
 public:
  int32_t level = 0;
  int32_t questions = 7;
  std::string question_lbl;
  bool first_time = true;
  std::vector<engine::Handle<engine::ui::Label>> length_lbls;
  engine::Handle<engine::ui::Slider> slider;

  void UpdateLengthLevel();

 protected:
  void Start() override;
};

class Create_game : public engine::Behaviour {
 public:
  static constexpr const char* _namespace = "CREATE";
  static constexpr int kFewPlayersOffset = -120, kManyPlayersOffset = -220;
  static constexpr size_t kManyPlayers = 6;

  int32_t player_count = 0;
  std::vector<std::string> ids;
  bool isSecretFetched = false;

  // --- set by the scene ---
  engine::Handle<Adult_Slider> slider;
  std::vector<engine::Handle<GameLength>> game_length_obj;
  engine::Handle<GameLength_Slider> game_length_slider;
  engine::Handle<engine::ui::Label> player_count_lbl, waiting_lbl, title_lbl, secret_lbl;
  engine::Handle<engine::ui::TextureWidget> current_deck;
  engine::Handle<engine::GameObject> play_btn, leave_btn, profile_container, profile_ref, back_arrow,
      main_screen_panel;
  // The invite link of the game's code, through the share sheet or to the messaging app.
  engine::Handle<engine::GameObject> share_btn, whatsapp_btn;
  engine::Handle<engine::ui::Table> profile_container_grid;
  engine::Handle<engine::ui::ScrollView> top_scroll;

  // The texts of the count and waiting labels.
  static std::string CountText(int32_t players);
  static std::string WaitingText(int32_t min, int32_t max, int32_t players);

  void UpdatePlayerCount();
  void UpdateLabels();
  void UpdateWaiting();
  void UpdateProfileContainer();
  void UpdateCurrentDeck();
  void SetGameRoomDetails();
  // The first toggle on's value, in list order; 1 with none on.
  int32_t MatchLength() const;
  void CreateNewGame();
  void LeaveRoom();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { ids.clear(); }

 private:
  void addAllListeners();
  int32_t Present() const;
};

}  // namespace jollivo::cards
