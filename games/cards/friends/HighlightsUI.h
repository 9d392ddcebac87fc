#pragma once
// The highlights of a friends-mode game, as the server picked them: one card per highlight, in
// the order received, on the meme card when the round had a picture, on the bluff card when it
// had a real answer, else on the funniest-answer card ("TCO"); a scene that lacks a template
// skips its kind. A card can be shared as a picture (to the messaging app or through the
// sheet) or saved; the screen offers the end-of-game actions (EndOfGameScreen).
//
// Guarantees:
// - Cards are named Highlight_1, Highlight_2, ... by their place among the cards made, without
//   gaps; a card's picture is "<card's name>.png" in the data folder, never a name from outside.
// - Voters who left are not shown, but the voter table's height counts them.
// - A voter's name longer than 7 units shows its first 8 and "..".
// - Sharing captures the card without its "ShareObj" on the layer "Image", waits 0.2 s, logs
//   the share and opens the sheet titled with the product, the picture attached; a picture
//   already kept under that name (a saved card) is the one attached.
// - Each showing ends the hosted game once, with no result.
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "games/cards/friends/EndOfGame.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards {

class HighlightInfoCard : public engine::Behaviour {
 public:
  static constexpr const char* kShareChild = "ShareObj";
  static constexpr const char* kLayer = "Image";
  static constexpr const char* kWhatsapp = "com.whatsapp";
  static constexpr float kShareWait = 0.2f;

  std::optional<HighlightsInfo> pHighlightsInfo;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> _questionTxt, _answerTxt, _realAnswerTxt, _profileAnsweredTxt;
  engine::Handle<engine::ui::TextureWidget> _image;
  engine::Handle<engine::ui::Table> _profiles;
  engine::Handle<engine::GameObject> _profileImg, _highlightGO, _shareGO, whatsapp_btn, share_btn, download_btn;
  std::function<void()> mOnUpdateCard;

  // A voter's name as the card shows it.
  static std::string VoterName(const std::string& name);
  // The channel a share to `appTarget` is logged with.
  static std::string Channel(const std::string& appTarget);
  std::string PictureName() const { return gameObject().name() + ".png"; }

  void UpdateCard(std::function<void()> callback);
  void UpdateQuestion();
  void UpdateAnswer();
  static void UpdateLabel(const std::string& text, const engine::Handle<engine::ui::Label>& label);
  void UpdateImage();
  void UpdateProfiles();
  void UpdateRealAnswerInfo();
  // Without a picture arriving, the built-in avatar of that number.
  void UpdateProfileImage(const engine::Handle<engine::GameObject>& profileObj, const std::string& imgUrl,
                          int32_t avatar = -1);
  void WhatsappShare();
  void ShareOther();
  void Download();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Share(std::string appTarget);
  void CardChanged() const {
    if (mOnUpdateCard) mOnUpdateCard();
  }

  int tableRowHeight_ = 0;  // the voter table's height as laid out in the scene
};

class HighlightsUI : public EndOfGameScreen {
 public:
  static constexpr const char* kNoHighlights = "All of you are really smart! Nobody was able to fool any of you.";
  static constexpr float kLateReset = 0.4f;

  std::string _NoHighlightsDisplayText = kNoHighlights;
  std::vector<engine::Handle<HighlightInfoCard>> cards;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> _highlightsCardTCOTemplate, _highlightsCardBluffTemplate,
      _highlightsCardMemeTemplate;
  engine::Handle<engine::ui::Table> scroll_table;
  engine::Handle<engine::ui::ScrollView> scroll_view;  // may be none: the list then only re-lays
  engine::Handle<engine::ui::Label> no_highlights_lbl;

  // The template a highlight's card is made of (may be none).
  engine::Handle<engine::GameObject> TemplateFor(const HighlightsInfo& info) const;

  void RepositionTable();
  void ResetScrollPosition();
  void ListDecks() override;
  void OnNewGameClicked(const engine::Handle<engine::ui::Tweener>& tween);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ResetAfter(float seconds);
};

}  // namespace jollivo::cards
