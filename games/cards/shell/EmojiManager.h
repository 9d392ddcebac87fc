#pragma once
// Emoji reactions on the player widgets of a friends-mode round: a tap on a player's picture
// opens a picker of five emoji beside it; a pick goes to the room as a public message, and
// every client shows the reaction for a second in a bubble at the target's picture with the
// sender's name, the target's own client with the emote sound. Nothing shows at sending: the
// sender sees its reaction when the room hands it back.
//
// One EmojiManager sits on every player widget (Tullimo::Profile) that takes part; each emoji
// button of its picker carries an Emoji. The widget's parts are found by name under its child
// "emoji_refs": the bubble "emoji_recieved_container" (pictures "emoji_0".."emoji_4", the part
// "from_player" with the sender's label), "emoji_widget/emoji_container" (the picker) and
// "emoji_widget/bg" (its backdrop, which takes taps).
//
// Guarantees:
// - The message is the JSON object {"emoji":n,"from":id,"to":id}, written by the JSON writer.
// - A message is shown only when it reads as such an object, its "from" is the player who
//   sent it and both ids are players of the running game; an index outside 0 to 4 shows
//   nothing, and neither does a target with no widget on screen.
// - Opening a picker first closes every bubble and picker and marks the emoji tutorial done.
//
//   widget->getComponent<EmojiManager>()->openEmoji(widget->getComponent<Tullimo::Profile>(), false);
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Table.h"
#include "games/cards/net/Connector.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

// One emoji button of a picker: its tap sends `counter` through the widget's EmojiManager.
class Emoji : public engine::Behaviour {
 public:
  int32_t counter = 0;  // the emoji's index, set with the scene

 protected:
  void Start() override;
};

class EmojiManager : public engine::Behaviour {
 public:
  enum class Direction { TOP_LEFT = 0, BOTTOM_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3 };
  static constexpr const char* kNamespace = "Emoji";
  static constexpr const char* kTag = "profile_game";
  static constexpr int32_t kEmojiCount = 5;
  // On the question screen a widget this far from the middle or farther slides its picker in.
  static constexpr float kSlideFrom = 60;
  static constexpr float kFadeSeconds = 1;

  struct Reaction {
    int32_t emoji = 0;
    std::string from, to;
  };

  engine::Handle<Tullimo::Profile> current_profile;
  engine::Handle<engine::GameObject> current_emoji;
  // --- set by the scene ---
  engine::Handle<engine::GameObject> bg, emoji_container, emoji_refs, top_left_ref, top_right_ref, bottom_left_ref,
      bottom_right_ref;
  engine::Handle<engine::ui::Table> emoji_grid;
  bool isQusManager = false, isQusReview = false;
  Direction curr_direction = Direction::BOTTOM_RIGHT;

  // The analytics name of an index; any index but 0, 1, 2 and 4 is "sad".
  static std::string EmojiName(int32_t index);
  static std::string ReactionText(int32_t emoji, const std::string& from, const std::string& to);
  // None unless `text` is a JSON object with "from" and "to" texts and a whole-number "emoji".
  static std::optional<Reaction> ReadReaction(const std::string& text);

  void openEmoji(const engine::Handle<Tullimo::Profile>& profile, bool tut);
  void SendEmoji(int32_t counter);
  // Every bubble, picker and backdrop of every widget that can send emoji hidden.
  static void CloseEmojis();
  void addColliderBg();
  void disableColliderBg();
  void onRoomMessage(const Connector::Event& evt);
  void FadeIn();
  bool canSendEmoji() const;
  // Where the picker opened last, and whether it slid in.
  bool slid() const { return slid_; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Handle<engine::GameObject> Ref(Direction direction) const;
  void ShowReaction(EmojiManager& widget, const Reaction& reaction, const std::string& senderName) const;

  bool slid_ = false;
};

}  // namespace jollivo::cards
