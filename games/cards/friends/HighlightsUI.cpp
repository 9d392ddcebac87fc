/*
 * Turns the highlights in the shared GameManager state into a scrolling list of cards that can be
 * captured and shared. HighlightsUI chooses a template, instantiates it, hands the card its record
 * and calls UpdateCard with a callback. The card fills its labels, picture and voters, and calls
 * back when its content has changed, also for pictures that load later. Each callback replaces the
 * pending layout of the list with a new one, which also scrolls to the top. Sharing runs as a
 * routine, because it waits between the capture and handing over the file.
 */
#include "games/cards/friends/HighlightsUI.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "framework/Utf16.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;

namespace {

// The literal word "undefined" counts as no picture too, so it is not fetched as an address.
bool NoPicture(const std::string& url) { return url.empty() || url == "undefined"; }

}  // namespace

// ----- the card

std::string HighlightInfoCard::VoterName(const std::string& name) {
  // Length is counted in UTF-16 units, not bytes, so accented letters don't shorten a name early.
  // "Charlotte" has 9 units and becomes "Charlott..".
  const std::u16string units = vintor::utf16::FromUtf8(name);
  if (units.size() <= 7) return name;
  return vintor::utf16::ToUtf8(units.substr(0, 8)) + "..";
}

// "com.whatsapp" is logged as "whatsapp"; the empty target of ShareOther is logged as "intent".
std::string HighlightInfoCard::Channel(const std::string& appTarget) {
  return appTarget.find("whatsapp") != std::string::npos ? "whatsapp" : "intent";
}

void HighlightInfoCard::Awake() {
  // Kept before UpdateProfiles changes the height. That method multiplies this value by the number
  // of rows, so reading the current height there would make the box grow with each update.
  if (_profiles)
    if (auto box = _profiles->getComponent<engine::ui::Widget>()) tableRowHeight_ = box->height();
}

void HighlightInfoCard::Start() {
  // The tap handlers hold a handle and test it, as they may be called after the card is destroyed.
  Handle<HighlightInfoCard> self(this);
  OnButtonTap(whatsapp_btn, [self] {
    if (self) self->WhatsappShare();
  });
  OnButtonTap(share_btn, [self] {
    if (self) self->ShareOther();
  });
  OnButtonTap(download_btn, [self] {
    if (self) self->Download();
  });
}

void HighlightInfoCard::UpdateCard(std::function<void()> callback) {
  // The update methods below read the record without testing it, so a card must have one before
  // they run.
  if (!pHighlightsInfo) return;
  // Stored before the updates, since the picture loads started below report through it.
  mOnUpdateCard = std::move(callback);
  UpdateQuestion();
  UpdateAnswer();
  UpdateImage();
  UpdateProfiles();
  if (pHighlightsInfo->realAnswer) UpdateRealAnswerInfo();
  // Reports once even when the card has no picture to wait for, so the list is laid out with the
  // new texts.
  CardChanged();
}

void HighlightInfoCard::UpdateQuestion() { UpdateLabel(pHighlightsInfo->question, _questionTxt); }

void HighlightInfoCard::UpdateAnswer() { UpdateLabel(pHighlightsInfo->answer, _answerTxt); }

void HighlightInfoCard::UpdateLabel(const std::string& text, const Handle<engine::ui::Label>& label) {
  if (!label) return;
  // An empty text hides the whole label object, so an earlier text isn't left showing.
  label->gameObject().setActive(!text.empty());
  if (!text.empty()) UIHandler::PlainText(label, text);
}

void HighlightInfoCard::UpdateImage() {
  if (!_image) return;
  if (pHighlightsInfo->image.empty() || !QuestionManager::Instance) {
    _image->gameObject().setActive(false);
    return;
  }
  Handle<HighlightInfoCard> self(this);
  QuestionManager::Instance->SetImage(pHighlightsInfo->image, _image, false,
                                      [self](const std::shared_ptr<engine::Texture>& texture) {
                                        // The card or its image may be gone by the time the
                                        // picture arrives.
                                        if (!self || !self->_image) return;
                                        // The height check also keeps the division below from
                                        // dividing by zero.
                                        if (!texture || texture->height() == 0) {
                                          self->_image->gameObject().setActive(false);
                                          return;
                                        }
                                        // The width stays and the height follows the picture's
                                        // shape: a texture of 800 by 400 has aspect 2, so a widget
                                        // 300 wide becomes 150 high.
                                        const float aspect = float(texture->width()) / float(texture->height());
                                        self->_image->setHeight(int(float(self->_image->width()) / aspect));
                                        self->_image->gameObject().setActive(true);
                                        // The new height moves the cards below, so the list must
                                        // be laid out again.
                                        self->CardChanged();
                                      });
}

void HighlightInfoCard::UpdateProfiles() {
  if (!_profiles) return;
  DeckManager::ClearChildren(_profiles->transform());
  const std::vector<std::string>& voted = pHighlightsInfo->voted;
  const int columns = _profiles->columns;
  // Rounds up to full rows: 5 voters in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and at a row
  // height of 40 the box becomes 120 high. Zero columns give zero rows, which avoids a division by
  // zero.
  const int rows = columns == 0 ? 0 : int((voted.size() + size_t(columns) - 1) / size_t(columns));
  if (auto box = _profiles->getComponent<engine::ui::Widget>()) box->setHeight(tableRowHeight_ * rows);
  Handle<GameManager> state = GameManager::Instance();
  for (const std::string& id : voted) {
    const ProfileInfo* voter = state ? state->running_game.Player(id) : nullptr;
    if (!voter || !_profileImg) continue;  // a voter who left
    Handle<GameObject> entry = engine::instantiate(*_profileImg, &_profiles->transform());
    if (!voter->pUsername.empty())
      if (auto name = entry->getComponentInChildren<engine::ui::Label>(true)) UIHandler::PlainText(name, VoterName(voter->pUsername));
    if (NoPicture(voter->pPicUrl)) {
      if (auto picture = entry->getComponentInChildren<engine::ui::TextureWidget>(true))
        if (auto store = Tullimo::ProfileManager::Instance()) picture->setTexture(store->AvatarPicture(voter->pAvatarLoc));
    } else {
      UpdateProfileImage(entry, voter->pPicUrl, voter->pAvatarLoc);
    }
    entry->transform().setLocalScale({1, 1, 1});
    entry->transform().setLocalPosition({0, 0, 0});
    entry->setActive(true);
    _profiles->reposition();
  }
  // Repeated after the loop so that a table without entries is laid out as well.
  _profiles->reposition();
}

void HighlightInfoCard::UpdateProfileImage(const Handle<GameObject>& profileObj, const std::string& imgUrl,
                                           int32_t avatar) {
  if (!profileObj) return;
  Handle<engine::ui::TextureWidget> picture = profileObj->getComponentInChildren<engine::ui::TextureWidget>(true);
  Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance();
  // UpdateProfiles has already sorted out voters without a picture, so from there this branch is
  // reached when the widget or the store is missing.
  if (!picture || !store || NoPicture(imgUrl)) {
    if (picture) picture->gameObject().setActive(false);
    return;
  }
  Handle<HighlightInfoCard> self(this);
  // The avatar number is captured by value for the case where loading fails. The list is told in
  // either case.
  store->SetImage(imgUrl, picture, false, [self, picture, avatar](bool loaded) {
    if (!loaded && picture)
      if (auto avatars = Tullimo::ProfileManager::Instance()) picture->setTexture(avatars->AvatarPicture(avatar));
    if (self) self->CardChanged();
  });
}

void HighlightInfoCard::UpdateRealAnswerInfo() {
  if (_realAnswerTxt) UpdateLabel(pHighlightsInfo->realAnswer->answer, _realAnswerTxt);
  if (!_profileAnsweredTxt) return;
  Handle<GameManager> state = GameManager::Instance();
  // If the author has left or has no name, the label keeps the text it has.
  const ProfileInfo* author = state ? state->running_game.Player(pHighlightsInfo->player) : nullptr;
  if (author && !author->pUsername.empty()) UIHandler::PlainText(_profileAnsweredTxt, author->pUsername + "'s answer:");
}

void HighlightInfoCard::WhatsappShare() { startRoutine(Share(kWhatsapp), "Share"); }

void HighlightInfoCard::ShareOther() { startRoutine(Share(""), "Share"); }

// The target is taken by value because the routine goes on after its caller has returned, when a
// reference to the caller's string would dangle.
engine::Routine HighlightInfoCard::Share(std::string appTarget) {
  // Read once, so the capture and the attached path use the same file name even if the object is
  // renamed during the wait.
  const std::string name = PictureName();
  if (Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance())
    capture->CaptureImage(gameObject(), name, kShareChild, kLayer);
  co_await engine::waitSeconds(kShareWait);
  using Tracker = quenbrook::GameAnalyticsEventTracker;
  // The shared UI's name and type go in crossed, as the card game logs every share.
  Tracker::Instance().LogPlatformAction(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_name, AnalyticsEvents::ui_type,
                                        "highlight_share", "highlight_share", "manual", Channel(appTarget),
                                        AnalyticsEvents::app_code, 0, nullptr);
  vintor::Etcetera::Platform().shareToPackage(appTarget, AnalyticsEvents::APP_NAME, "",
                                              quenbrook::ImageCaptureManager::ImagePath(name));
}

// Captures _highlightGO, while Share captures the card's own object; both use the same picture
// name.
void HighlightInfoCard::Download() {
  if (!_highlightGO) return;
  if (Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance())
    capture->CaptureImage(*_highlightGO, PictureName(), kShareChild, kLayer);
}

// ----- the screen

Handle<GameObject> HighlightsUI::TemplateFor(const HighlightsInfo& info) const {
  // The order decides: a highlight with both a picture and a real answer gets the meme card. A
  // real answer with empty text counts as none and falls through to the last template.
  if (!info.image.empty()) return _highlightsCardMemeTemplate;
  if (info.realAnswer && !info.realAnswer->answer.empty()) return _highlightsCardBluffTemplate;
  return _highlightsCardTCOTemplate;
}

void HighlightsUI::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  BeginShowing();
  if (Handle<AnalyticsEvents> analytics = AnalyticsEvents::Instance()) analytics->LogFTUEvent(5, "first_game_concluded");
  if (scroll_table) DeckManager::ClearChildren(scroll_table->transform());
  // Emptied together with the table, because the card names are numbered from this list's size.
  cards.clear();
  ResetScrollPosition();
  // Names start again at Highlight_1 on each showing, so a picture kept from an earlier one could
  // otherwise be attached to a new card.
  if (Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance())
    capture->ResetTextures();
  if (!state->highlightsInfos.empty()) {
    if (no_highlights_lbl) no_highlights_lbl->gameObject().setActive(false);
    Handle<HighlightsUI> self(this);
    for (const HighlightsInfo& info : state->highlightsInfos) {
      Handle<GameObject> shape = TemplateFor(info);
      if (!shape || !scroll_table) continue;
      Handle<GameObject> made = engine::instantiate(*shape, &scroll_table->transform());
      // The number comes from the cards kept so far: with two in the list this one is Highlight_3.
      // An object without the card component isn't added, so its number is used again.
      made->setName("Highlight_" + std::to_string(cards.size() + 1));
      made->setActive(true);
      Handle<HighlightInfoCard> card = made->getComponent<HighlightInfoCard>();
      if (!card) continue;
      cards.push_back(card);
      // Must come before UpdateCard, which returns at once without a record. The card holds its
      // own copy.
      card->pHighlightsInfo = info;
      card->UpdateCard([self] {
        if (self) self->RepositionTable();
      });
    }
    ResetScrollPosition();
    // A second layout 0.4 s later picks up size changes that come after the first one.
    startRoutine(ResetAfter(kLateReset), "Reset");
  } else if (no_highlights_lbl) {
    no_highlights_lbl->gameObject().setActive(true);
    UIHandler::PlainText(no_highlights_lbl, _NoHighlightsDisplayText);
  }
  UpdateButtons();
  state->SetCurrentScreen(Tullimo::Screen::Highlights);
  // Set before the hosted game is ended, in the same order as on the results screen.
  myScore = MyFoolCount();
  EndHostedGame("_highlights");
}

void HighlightsUI::OnDisable() {
  EndOfGameScreen::OnDisable();
  if (QuestionManager::Instance) QuestionManager::Instance->ClearMemeImages();
}

void HighlightsUI::RepositionTable() {
  // Stopping the pending run merges a burst of card changes into one layout, two frames' time
  // after the last of them. At 60 frames a second that is about 0.033 s.
  stopRoutine("Reposition");
  startRoutine(ResetAfter(2 * engine::Time::deltaTime()), "Reposition");
}

engine::Routine HighlightsUI::ResetAfter(float seconds) {
  co_await engine::waitSeconds(seconds);
  ResetScrollPosition();
}

void HighlightsUI::ResetScrollPosition() {
  // The rows are placed first, so that the view goes to the top of the new layout.
  if (scroll_table) scroll_table->reposition();
  if (scroll_view) scroll_view->resetPositionToTop();
}

void HighlightsUI::ListDecks() {
  EndOfGameScreen::ListDecks();
  // The decks listed by the base class need a layout before they stand in place.
  if (deck_container) deck_container->reposition();
}

void HighlightsUI::OnNewGameClicked(const Handle<engine::ui::Tweener>& tween) {
  // The decks are listed before the tween starts, so the animation doesn't begin on an unfilled
  // list.
  ListDecks();
  if (tween) tween->playForward();
}

}  // namespace jollivo::cards
