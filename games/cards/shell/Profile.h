#pragma once
// The card game's player widget: one player's picture, name, optional score and tick mark,
// wherever the card game lists players. The picture is, by priority, the local player's
// rendered avatar (its transparent margins cropped), another player's picture by URL, or the
// built-in avatar picture of the record's number, which also stands in while a render comes
// and when a download fails.
//
// Guarantees:
// - The local player's widget never downloads a picture URL; "undefined" or an empty URL makes
//   no request. A render with no visible pixel leaves the built-in picture.
// - Names show with markup off; one of more than 11 UTF-16 units shows its first 10 and "...",
//   unless canShowLongName. A label removed (an empty name, an empty score with
//   canUpdateHeight) does not come back for the life of the widget.
// - Without the profile store nothing is downloaded and the picture is cleared where a
//   built-in one would show.
//
//   widget->SetProfileInfo(&info, true, true);
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards::Tullimo {

class Profile : public engine::Behaviour {
 public:
  static constexpr size_t kLongName = 11;   // longer names are cut...
  static constexpr size_t kNameKept = 10;   // ...to this many units and "..."
  static constexpr int kHeightWithScore = 140, kHeightWithoutScore = 100;

  ProfileInfo pProfileInfo;
  std::string score;
  engine::Handle<engine::ui::TextureWidget> picture;
  engine::Handle<engine::GameObject> background;
  engine::Handle<engine::ui::Label> name_lbl, score_lbl;
  engine::Handle<engine::GameObject> pTickImage;
  bool canSendEmoji = true;
  bool shouldUpdateStart = true;
  bool canShowLongName = false;
  bool hasBackground = false;
  bool canUpdateHeight = true;
  bool mIsMainScreen = false;

  virtual void Init();
  // None changes nothing.
  void SetProfileInfo(const ProfileInfo* info, bool updateAvatar, bool updateLabel);
  // A server profile object ("id", "username", "photo", "avatar", "myAvatar"); none, or an
  // "avatar" that is not a whole number, changes nothing.
  void UpdateData(const vintor::JsonObject* profile_obj);
  void SetMyAvatar(const std::string& avMapJson);
  void UpdateAvatar();
  void UpdateLabel();
  // The tick mark shown or hidden, kept through the widget's start and later updates.
  void SetTick(bool shown);

  // The name as the widget shows it.
  static std::string ShownName(const std::string& name, bool canShowLongName);
  // The table's widgets replaced by a copy of `widget` per player, in order, sending emoji
  // only with `canSendEmoji`; `ids` becomes the players' ids; the table is laid out again.
  static void FillList(engine::ui::Table& table, const engine::GameObject& widget, const PlayerMap& players,
                       std::vector<std::string>& ids, bool canSendEmoji = false);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void TakeStoredAvatar();
  void ShowBuiltIn();
  void FindTick();

  bool started_ = false;
};

}  // namespace jollivo::cards::Tullimo
