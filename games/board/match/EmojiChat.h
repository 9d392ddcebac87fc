#pragma once
// Reactions in an online match: the emoji and phrase catalogues, the pickers and each seat's
// bubbles.
//
// - EmojiManager ("R_Dicequest/Emoji", root "emojiitems") and TextChatManager
//   ("R_Dicequest/TextChat", root "textChatItems"): the visible lists hold the "isv" items in
//   ascending "sort". An emoji travels by its name ("nm") and shows as "Emoji_<nm>" in bubbles
//   and flights; its picker cell shows its "img". A phrase travels by its id.
// - MyEmojiScreenScript: the own-emoji strip on this device's seat; a tap (not while the match
//   is over or paused) sends (name, me, me) and the strip shrinks and fades for a moment.
// - EmojiScreenScript: the popup that throws an emoji at another seat's player, shown by that
//   seat's emoji button; a tap sends (name, me, them) unless the coins are below `iEmojiCost`
//   ("Not enough coin!", nothing sent). It never takes coins. It closes either way.
// - DQ_TextChatScreenScript: the phrase panel the chat button slides up; a tap sends
//   (id, me) and slides it away.
// - SeatEmojiScript, one per seat: sends on the seat's networked object to every device (this
//   one included) and plays what arrives there: an own emoji in the seat's bubble for 3.5 s (a
//   newer one replaces it), a phrase in its speech bubble 1 s after it arrives for 3.5 s (it
//   hides the emoji bubble), a thrown emoji flying from the sender's seat to the target's.
//   A call whose sender is not the player it names, a phrase not in the catalogue and a
//   thrown emoji whose sender or target has no seat here are skipped with a log line.
// - MatchEmojiChat, on the match scene's root, builds all of it and wires the seats once the
//   online match has its seat table; off line none of it shows.
//
//   root->addComponent<MatchEmojiChat>();   // beside the LudoInGameScript it follows
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/BaseModel.h"
#include "framework/SceneSingleton.h"
#include "sdk/realtime/RoomReplica.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct EmojiItemSchema {
  static constexpr const char* Sort = "sort";
  static constexpr const char* Id = "id";
  static constexpr const char* Name = "nm";
  static constexpr const char* Image = "img";
  static constexpr const char* IsVisible = "isv";
};

class EmojiItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int Sort() const { return GetInt(EmojiItemSchema::Sort); }
  std::string Id() const { return GetAsString(EmojiItemSchema::Id); }
  std::string Name() const { return GetAsString(EmojiItemSchema::Name); }
  std::string Image() const { return GetAsString(EmojiItemSchema::Image); }
  bool IsVisible() const { return GetBool(EmojiItemSchema::IsVisible); }
};

class EmojiManager : public quenbrook::Catalogue<EmojiManager, EmojiItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/Emoji"; }
  std::string RootKey() const override { return "emojiitems"; }
  void Save() override {}
  static std::vector<std::shared_ptr<EmojiItem>> AllAvatars() { return Entries(); }
  static std::vector<std::shared_ptr<EmojiItem>> AllVisibleAvatars();
  static std::vector<std::shared_ptr<EmojiItem>> AllVisibleAvatarsNoFB() { return AllVisibleAvatars(); }
};

struct TextChatItemSchema {
  static constexpr const char* Sort = "sort";
  static constexpr const char* Id = "id";
  static constexpr const char* Text = "text";
  static constexpr const char* Widht = "w";
  static constexpr const char* Height = "h";
  static constexpr const char* IsVisible = "isv";
  static constexpr const char* SpeechWidht = "speech_w";
};

class TextChatItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int Sort() const { return GetInt(TextChatItemSchema::Sort); }
  std::string Id() const { return GetAsString(TextChatItemSchema::Id); }
  std::string Text() const { return GetAsString(TextChatItemSchema::Text); }
  int Widht() const { return GetInt(TextChatItemSchema::Widht); }
  int Height() const { return GetInt(TextChatItemSchema::Height); }
  bool IsVisible() const { return GetBool(TextChatItemSchema::IsVisible); }
  int SpeechWidht() const { return GetInt(TextChatItemSchema::SpeechWidht); }
};

class TextChatManager : public quenbrook::Catalogue<TextChatManager, TextChatItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/TextChat"; }
  std::string RootKey() const override { return "textChatItems"; }
  void Save() override {}
  static std::vector<std::shared_ptr<TextChatItem>> AllTextChats() { return Entries(); }
  static std::vector<std::shared_ptr<TextChatItem>> AllVisibleTextChats();
  static std::shared_ptr<TextChatItem> GetTextChatById(const std::string& id);
};

using EmojiSend = std::function<void(const std::string& name, int fromId, int toId)>;

class MyEmojiScreenScript : public engine::Behaviour {
 public:
  static constexpr int kCellSize = 70;
  engine::Handle<engine::GameObject> m_Grid;
  EmojiSend MyEmojiCallBack;
  int depth = 0;

  void CellTapped(const std::string& name);

 protected:
  void Start() override;

 private:
  engine::Routine Bounce();
  std::vector<engine::Handle<engine::GameObject>> cells_;
};

class EmojiScreenScript : public engine::Behaviour {
 public:
  static constexpr int kCellSize = 100;
  engine::Handle<engine::GameObject> m_Panel, m_Grid;
  engine::Handle<engine::ui::Label> lbl_Name;
  engine::Handle<engine::ui::Sprite> sprt_Avatar;
  engine::Handle<engine::ui::Button> m_CloseButton, m_Overlay;
  int iEmojiCost = 0;
  int player = 0;  // the target's room player number
  int iPhotonViewIdFrom = 0, iPhotonViewIdTo = 0;
  EmojiSend EmojiCallBack;
  int depth = 0;

  // The popup aimed at a room player.
  void Show(int target);
  void CellTapped(const std::string& name);
  void Close();

 protected:
  void Start() override;

 private:
  bool built_ = false;
};

class DQ_TextChatItem : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> sprt_Bg;
  engine::Handle<engine::ui::Label> lbl_Text;
  std::shared_ptr<TextChatItem> item;

  void SetText(std::shared_ptr<TextChatItem> phrase);
};

class DQ_TextChatScreenScript : public engine::Behaviour {
 public:
  static constexpr float kOutY = -500, kInY = -22;
  engine::Handle<engine::GameObject> MovingPanel, m_Table;
  engine::Handle<engine::ui::Button> m_CloseButton, m_Overlay;
  std::function<void(const std::string& id, int fromId)> TextChatCallBack;
  int depth = 0;

  void ShowInfo();
  void HideInfo();
  void PhraseTapped(const std::string& id);

 protected:
  void Start() override;

 private:
  bool built_ = false;
};

class MatchEmojiChat;

class SeatEmojiScript : public engine::Behaviour {
 public:
  static constexpr float kBubbleSeconds = 3.5f, kSpeechDelay = 1.0f;
  static constexpr int kSpeechHeight = 105;
  engine::Handle<engine::GameObject> m_MySelfEmoji_Speech, tr_EmojiParentWidget;
  engine::Handle<engine::ui::Sprite> sprt_EmojiIcon, sprt_MySelfTextChat_Speech;
  engine::Handle<engine::ui::Label> lbl_TextChat;
  engine::Handle<engine::ui::Button> m_EmojiButton;
  sdk::realtime::ViewPtr view;  // the seat's networked player object; none off line
  int playerNumber = 0;          // its room player
  engine::Handle<MatchEmojiChat> chat;

  // Sent to every device on this seat's object, not kept for late joiners.
  void EmojiCallBack(const std::string& name, int fromId, int toId);
  void TextChatCallBack(const std::string& id, int fromId);
  // What arrived on this seat's object.
  void PlayEmojiCallBackRPC(const std::string& name, int fromId, int toId);
  void PlayTextChatCallBackRPC(const std::string& id, int fromId);

 private:
  engine::Routine OwnEmoji(std::string name, int fromId);
  engine::Routine Speech(std::string id, int fromId);
  engine::Routine Throw(std::string name, engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to);
  void Send(const char* method, const sdk::realtime::CallArgs& args);
  engine::RoutineHandle ownEmoji_, speech_;
};

class MatchEmojiChat : public engine::Behaviour, public vintor::SceneSingleton<MatchEmojiChat> {
 public:
  static constexpr int kEmojiCost = 10;
  engine::Handle<MyEmojiScreenScript> myEmoji;
  engine::Handle<EmojiScreenScript> emojiScreen;
  engine::Handle<DQ_TextChatScreenScript> textChat;
  engine::Handle<engine::ui::Button> m_ChatButton;
  // By colour: blue, red, green, yellow.
  std::array<engine::Handle<SeatEmojiScript>, 4> seats;

  // The seat whose room player is `number`, shown and online; none when there is none.
  engine::Handle<SeatEmojiScript> SeatOf(int number) const;
  static int LocalPlayer();
  static bool Paused();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void BuildSeat(size_t colour, engine::GameObject& seatRoot);
  void WireSeats();
  bool wired_ = false;
};

}  // namespace jollivo::dicequest
