/*
 * Lets the players of an online match send emojis and ready-made phrases, shown as bubbles or
 * thrown pictures at the seats. MatchEmojiChat makes the strip, the popup and the phrase panel in
 * Awake, then waits in LateUpdate for the match before it adds the seats' parts and connects them.
 * A tap runs through a callback set in WireSeats to a SeatEmojiScript, which sends a room call on
 * its view. The handlers on that view check the arguments and the sender, then start the routine
 * that draws the result. Player numbers, not seat indexes, travel in the calls.
 */
#include "games/board/match/EmojiChat.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/DQ_PauseScreenScript.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;
namespace rt = sdk::realtime;

// Layers: bubbles at 420, popups from 450 to 454 (shade, panel, content, close button), thrown
// emojis at 1000.
constexpr int kBubbleDepth = 420;
constexpr int kPopupDepth = 450;
constexpr int kThrownDepth = 1000;
// A place in this list is the `colour` that indexes MatchEmojiChat's seats. The names must equal
// both the objects under "Seats/" and the match's seat names, since LateUpdate and WireSeats look
// seats up by them.
constexpr std::array<const char*, 4> kSeatNames = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};

// The list is taken by value, so filtering and sorting leave the manager's own entries as they
// were. Items with equal Sort() keep the order they were listed in.
template <class Item>
std::vector<std::shared_ptr<Item>> VisibleBySort(std::vector<std::shared_ptr<Item>> items) {
  std::erase_if(items, [](const std::shared_ptr<Item>& item) { return !item->IsVisible(); });
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Sort() < b->Sort(); });
  return items;
}

void Skip(const std::string& why) { vintor::QBDebug::LogWarning("Dicequest reaction skipped: " + why); }

// A picker cell: the emoji's picture, sized on its longer side, named by the emoji.
Handle<engine::ui::Button> EmojiCell(GameObject& grid, const EmojiItem& item, int size, int depth,
                                     std::function<void(const std::string&)> tapped) {
  const std::string name = item.Name();
  Handle<engine::ui::Button> cell = MenuButton(grid, name, item.Image(), size, size, {}, "", depth);
  DQ_Util::SetObjectBySize(size, cell->gameObject());
  // The listener outlives this call, so it holds its own copies of the name and the handler.
  cell->onClick.add([name, tapped = std::move(tapped)] { tapped(name); });
  return cell;
}

// Cells are created at the origin and get their places here, so this must follow each added cell.
// A null grid, or an object without a Grid, is left alone.
void Relayout(const Handle<GameObject>& grid) {
  if (auto layout = grid ? grid->getComponent<engine::ui::Grid>() : nullptr) layout->reposition();
}

// Cells come out square; a caller that wants another shape changes cellHeight afterwards, as the
// phrase table does.
Handle<engine::ui::Grid> AddGrid(GameObject& parent, const std::string& name, engine::Vector3 at, float cell, int perLine) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Grid> grid = object->addComponent<engine::ui::Grid>();
  grid->cellWidth = grid->cellHeight = cell;
  grid->maxPerLine = perLine;
  return grid;
}

// The shade under a popup, closing it when tapped.
Handle<engine::ui::Button> Overlay(GameObject& parent, int depth) {
  return MenuButton(parent, "Overlay", "dq_loading", 720, 1280, {}, "", depth);
}

// A popup's panel: its picture, which its content sits on.
Handle<GameObject> PanelPicture(GameObject& parent, const std::string& name, int w, int h, int depth) {
  Handle<engine::ui::Sprite> picture = common::MakeSprite(name, parent, "dq_panel", w, h, {}, depth);
  picture->type = engine::ui::Sprite::Type::Sliced;
  return Handle<GameObject>(&picture->gameObject());
}

// A call's text and number arguments; false for anything else.
bool Read(const rt::CallArgs& args, size_t numbers, std::string& text, std::array<int, 2>& values) {
  // The count must match exactly: an emoji call has three arguments (name, sender, target), a
  // phrase call two (id, sender). `numbers` may not exceed 2, the size of `values`.
  if (args.size() != 1 + numbers) return false;
  const auto* first = std::get_if<std::string>(&args[0]);
  if (!first) return false;
  text = *first;
  for (size_t i = 0; i < numbers; ++i) {
    // get_if converts nothing, so a number sent as another integer type is refused; the senders
    // therefore build int32_t values. After a refusal `text` and `values` may be partly filled and
    // must not be used.
    const auto* number = std::get_if<int32_t>(&args[1 + i]);
    if (!number) return false;
    values[i] = *number;
  }
  return true;
}

}  // namespace

std::vector<std::shared_ptr<EmojiItem>> EmojiManager::AllVisibleAvatars() { return VisibleBySort(Entries()); }

std::vector<std::shared_ptr<TextChatItem>> TextChatManager::AllVisibleTextChats() { return VisibleBySort(Entries()); }

// Searches every entry, visible or not, so a phrase that is hidden from this device's panel can
// still be shown when another player sends it. An unknown id gives null.
std::shared_ptr<TextChatItem> TextChatManager::GetTextChatById(const std::string& id) {
  for (const auto& phrase : Entries())
    if (phrase->Id() == id) return phrase;
  return nullptr;
}

// --- The own strip ---

void MyEmojiScreenScript::Start() {
  // Filled cells mean the strip is built, so a second Start adds nothing.
  if (!cells_.empty() || !m_Grid) return;
  for (const auto& item : EmojiManager::AllVisibleAvatars()) {
    auto cell = EmojiCell(*m_Grid, *item, kCellSize, depth, [this](const std::string& name) { CellTapped(name); });
    cells_.emplace_back(&cell->gameObject());
    Relayout(m_Grid);
  }
}

void MyEmojiScreenScript::CellTapped(const std::string& name) {
  const auto match = LudoInGameScript::Instance();
  // The callback is empty until WireSeats finds this device's own seat; taps before that, after
  // the game's end or under the pause panel do nothing, not even a sound.
  if ((match && match->isGameOver) || MatchEmojiChat::Paused() || !MyEmojiCallBack) return;
  PlayTapSound();
  const int me = MatchEmojiChat::LocalPlayer();
  // Naming the same player as sender and target is what marks the emoji as the player's own:
  // PlayEmojiCallBackRPC then shows a bubble and throws nothing.
  MyEmojiCallBack(name, me, me);
  startRoutine(Bounce(), "bounce");
}

// The strip's answer to a tap: its cells shrink to a fifth and nearly vanish, then grow back over
// half a second.
engine::Routine MyEmojiScreenScript::Bounce() {
  for (const auto& cell : cells_) {
    if (!cell) continue;
    engine::ui::ScaleTween::begin(*cell, 0.1f, {0.2f, 0.2f, 1});
    engine::ui::AlphaTween::begin(*cell, 0.1f, 0.1f);
  }
  // Longer than the 0.1 second tweens above, so they have ended before the opposite ones start on
  // the same objects.
  co_await engine::waitSeconds(0.2f);
  for (const auto& cell : cells_) {
    // Checked again, as a cell may have been destroyed during the wait.
    if (!cell) continue;
    engine::ui::ScaleTween::begin(*cell, 0.5f, {1, 1, 1});
    engine::ui::AlphaTween::begin(*cell, 0.5f, 1);
  }
}

// --- The throwing popup ---

void EmojiScreenScript::Start() {
  // Listeners add up, so building twice would play the sound and close twice for one tap, and
  // double the cells.
  if (built_) return;
  built_ = true;
  if (m_CloseButton) m_CloseButton->onClick.add([this] {
      PlayTapSound();
      Close();
    });
  if (m_Overlay) m_Overlay->onClick.add([this] {
      PlayTapSound();
      Close();
    });
  if (!m_Grid) return;
  for (const auto& item : EmojiManager::AllVisibleAvatars()) {
    EmojiCell(*m_Grid, *item, kCellSize, depth, [this](const std::string& name) { CellTapped(name); });
    Relayout(m_Grid);
  }
}

// Opens the popup for one target, whose player number is kept in `player` until a cell is tapped.
// If there is no manager, the player is no longer in the room or a property is missing, the
// default picture and an empty name stand in.
void EmojiScreenScript::Show(int target) {
  PlayTapSound();
  player = target;
  if (m_Panel) m_Panel->setActive(true);
  auto* manager = PhotonGameManager::Instance();
  const rt::RoomPlayer* roomPlayer = manager ? manager->Rooms().Player(target) : nullptr;
  if (sprt_Avatar) {
    sprt_Avatar->setSpriteName(roomPlayer ? PhotonGameManager::playeAvatar(*roomPlayer).value_or("UserIcon_01") : "UserIcon_01");
    DQ_Util::SetObjectBySize(120, sprt_Avatar->gameObject());
  }
  if (lbl_Name) lbl_Name->setText(roomPlayer ? PhotonGameManager::playeName(*roomPlayer).value_or("") : "");
}

void EmojiScreenScript::CellTapped(const std::string& name) {
  // Coins equal to the cost are enough. The popup closes whether the emoji was sent or refused.
  if (PlayerProfile::Coins() < iEmojiCost) {
    vintor::Etcetera::ShowAlert("", "Not enough coin!", "Ok");
  } else if (EmojiCallBack) {
    iPhotonViewIdFrom = MatchEmojiChat::LocalPlayer();
    iPhotonViewIdTo = player;
    EmojiCallBack(name, iPhotonViewIdFrom, iPhotonViewIdTo);
  }
  Close();
}

void EmojiScreenScript::Close() {
  if (m_Panel) m_Panel->setActive(false);
}

// --- The phrase panel ---

void DQ_TextChatItem::SetText(std::shared_ptr<TextChatItem> phrase) {
  // A null phrase clears `item` but leaves the size and text of the phrase before it.
  item = std::move(phrase);
  if (!item) return;
  if (sprt_Bg) sprt_Bg->setSize(item->Widht(), item->Height());
  if (lbl_Text) lbl_Text->setText(item->Text());
}

void DQ_TextChatScreenScript::Start() {
  if (built_) return;
  built_ = true;
  if (m_CloseButton) m_CloseButton->onClick.add([this] { HideInfo(); });
  if (m_Overlay) m_Overlay->onClick.add([this] { HideInfo(); });
  if (m_Table)
    for (const auto& phrase : TextChatManager::AllVisibleTextChats()) {
      // Copied because the button's listener needs the id long after this loop's `phrase` is gone.
      const std::string id = phrase->Id();
      Handle<engine::ui::Button> button = MenuButton(*m_Table, id, "dq_chat_item", phrase->Widht(), phrase->Height(), {}, "", depth);
      Handle<DQ_TextChatItem> cell = button->gameObject().addComponent<DQ_TextChatItem>();
      cell->sprt_Bg = button->gameObject().getComponent<engine::ui::Sprite>();
      cell->sprt_Bg->type = engine::ui::Sprite::Type::Sliced;
      cell->lbl_Text = MenuLabel(button->gameObject(), "Label", "", {}, 28, depth + 1);
      cell->SetText(phrase);
      button->onClick.add([this, id] { PhraseTapped(id); });
      Relayout(m_Table);
    }
  // Awake leaves this panel active, unlike the emoji popup; it hides itself here once the phrases
  // are built.
  gameObject().setActive(false);
}

void DQ_TextChatScreenScript::ShowInfo() {
  gameObject().setActive(true);
  if (MovingPanel) {
    // Put back to the outer position first, so each showing slides the whole way from kOutY to
    // kInY.
    MovingPanel->transform().setLocalPosition({0, kOutY, 0});
    engine::ui::PositionTween::begin(*MovingPanel, 0.4f, {0, kInY, 0})->method = engine::ease::Method::EaseInOut;
  }
  if (m_Overlay) {
    // The fade needs a Sprite on the same object as the shade's button; it is used without a null
    // check.
    m_Overlay->gameObject().getComponent<engine::ui::Sprite>()->setAlpha(0);
    engine::ui::AlphaTween::begin(m_Overlay->gameObject(), 0.5f, 1);
  }
}

// Hidden at once: the slide and fade back end where the next showing starts them.
void DQ_TextChatScreenScript::HideInfo() {
  gameObject().setActive(false);
  PlayTapSound();
  if (MovingPanel) MovingPanel->transform().setLocalPosition({0, kOutY, 0});
  if (m_Overlay) m_Overlay->gameObject().getComponent<engine::ui::Sprite>()->setAlpha(0);
}

void DQ_TextChatScreenScript::PhraseTapped(const std::string& id) {
  if (TextChatCallBack) TextChatCallBack(id, MatchEmojiChat::LocalPlayer());
  // Plays the tap sound too, so none is played here.
  HideInfo();
}

// --- A seat's bubbles ---

void SeatEmojiScript::Send(const char* method, const rt::CallArgs& args) {
  // Sends on this seat's view, which must be the one whose handlers WireSeats registered under the
  // same method name. With no view, no manager or a refused call, a warning is logged and the
  // message is lost; nothing tries again.
  auto* manager = PhotonGameManager::Instance();
  if (!view || !manager || !manager->Rooms().Call(view->id(), method, rt::CallTarget::All, false, args))
    vintor::QBDebug::LogWarning(std::string("Dicequest could not send ") + method);
}

void SeatEmojiScript::EmojiCallBack(const std::string& name, int fromId, int toId) {
  // The order and the int32_t type are what Read expects at the other end; changing either here
  // makes receivers drop the call.
  Send(kPlayEmojiRPC, {name, int32_t{fromId}, int32_t{toId}});
}

void SeatEmojiScript::TextChatCallBack(const std::string& id, int fromId) { Send(kPlayTextChatRPC, {id, int32_t{fromId}}); }

// Runs on the seat whose view carried the call. For a throw that is the target's seat, as the
// popup sends through the seat that was tapped, so the sender's seat has to be looked up by
// number.
void SeatEmojiScript::PlayEmojiCallBackRPC(const std::string& name, int fromId, int toId) {
  if (sprt_MySelfTextChat_Speech) sprt_MySelfTextChat_Speech->gameObject().setActive(false);
  if (m_MySelfEmoji_Speech) m_MySelfEmoji_Speech->setActive(false);
  if (fromId == toId) {
    // A second emoji within kBubbleSeconds would otherwise be hidden early, when the first one's
    // wait ran out.
    stopRoutine(ownEmoji_);
    ownEmoji_ = startRoutine(OwnEmoji(name, fromId), "ownEmoji");
    return;
  }
  const Handle<SeatEmojiScript> sender = chat ? chat->SeatOf(fromId) : Handle<SeatEmojiScript>();
  const Handle<SeatEmojiScript> target = chat ? chat->SeatOf(toId) : Handle<SeatEmojiScript>();
  // Names the player that was not found: the target if the sender has a seat, else the sender.
  if (!sender || !target) return Skip("no seat for player " + std::to_string(sender ? toId : fromId));
  startRoutine(Throw(name, sender->tr_EmojiParentWidget, target->tr_EmojiParentWidget), "thrown");
}

// The name is taken by value because the routine runs on after its caller's string may be gone; a
// reference would dangle after the first wait. Throw and Speech do the same.
engine::Routine SeatEmojiScript::OwnEmoji(std::string name, int fromId) {
  // A seat shows a bubble only for the player it belongs to.
  if (fromId != playerNumber) co_return;
  m_MySelfEmoji_Speech->setActive(true);
  co_await engine::nextFrame();
  sprt_EmojiIcon->setSpriteName("Emoji_" + name);
  DQ_Util::SetObjectBySize(75, sprt_EmojiIcon->gameObject());
  co_await engine::waitSeconds(kBubbleSeconds);
  m_MySelfEmoji_Speech->setActive(false);
}

// Several may fly at once; each ends by itself.
engine::Routine SeatEmojiScript::Throw(std::string name, Handle<GameObject> from, Handle<GameObject> to) {
  // The whole flight takes 5.2 seconds: 0.3 before the emoji appears, 0.3 at the sender, 1.6 for
  // the move and 3.0 for the fade.
  co_await engine::waitSeconds(0.3f);
  // The seats or the emoji can be destroyed during a wait, so the handles are tested again after
  // each one.
  if (!from || !to) co_return;
  Handle<engine::ui::Sprite> emoji = common::MakeSprite("ThrownEmoji", *from, "Emoji_" + name, 100, 100, {}, kThrownDepth);
  DQ_Util::SetObjectBySize(100, emoji->gameObject());
  co_await engine::waitSeconds(0.3f);
  if (!emoji || !to) co_return;
  // Must come before the tween, whose end point {1, 1, 1} is meant relative to the target's
  // anchor, not the sender's.
  emoji->gameObject().transform().setParent(&to->transform());
  emoji->gameObject().transform().setLocalScale({1, 1, 1});
  engine::ui::PositionTween::begin(emoji->gameObject(), 1.5f, {1, 1, 1})->method = engine::ease::Method::EaseInOut;
  // A little longer than the 1.5 second move, so the fade starts after the emoji has landed.
  co_await engine::waitSeconds(1.6f);
  if (!emoji) co_return;
  engine::ui::AlphaTween::begin(emoji->gameObject(), 3.0f, 0);
  co_await engine::waitSeconds(3.0f);
  if (emoji) engine::destroy(emoji->gameObject());
}

void SeatEmojiScript::PlayTextChatCallBackRPC(const std::string& id, int fromId) {
  // Both routines end by hiding a bubble, so an old one left running could cut into the new
  // phrase. Stopping them skips that hiding, which is why Speech begins by hiding both bubbles
  // itself.
  stopRoutine(speech_);
  stopRoutine(ownEmoji_);
  speech_ = startRoutine(Speech(id, fromId), "speech");
}

engine::Routine SeatEmojiScript::Speech(std::string id, int fromId) {
  sprt_MySelfTextChat_Speech->gameObject().setActive(false);
  m_MySelfEmoji_Speech->setActive(false);
  if (fromId != playerNumber) co_return;
  co_await engine::waitSeconds(kSpeechDelay);
  std::shared_ptr<TextChatItem> phrase = TextChatManager::GetTextChatById(id);
  // The id came from another device and was not checked on arrival, so it may match no phrase
  // here.
  if (!phrase) {
    Skip("no phrase \"" + id + "\"");
    co_return;
  }
  sprt_MySelfTextChat_Speech->gameObject().setActive(true);
  co_await engine::nextFrame();
  // The width belongs to the phrase, the height is fixed, so a phrase has to fit on the lines that
  // height allows.
  sprt_MySelfTextChat_Speech->setSize(phrase->SpeechWidht(), kSpeechHeight);
  lbl_TextChat->setText(phrase->Text());
  co_await engine::waitSeconds(kBubbleSeconds);
  sprt_MySelfTextChat_Speech->gameObject().setActive(false);
}

// --- The scene's part ---

int MatchEmojiChat::LocalPlayer() {
  auto* manager = PhotonGameManager::Instance();
  // Without a manager the answer is 0, the same number for every caller.
  return manager ? manager->Rooms().LocalActor() : 0;
}

bool MatchEmojiChat::Paused() {
  auto pause = DQ_PauseScreenScript::Instance();
  // A missing pause screen or panel counts as not paused.
  return pause && pause->m_Panel && pause->m_Panel->activeSelf();
}

// Finds a seat by its player's number. A seat without a view has no number set by WireSeats, and a
// hidden one is out of play, so both are passed over; when none matches, the handle is empty and
// callers must test it.
Handle<SeatEmojiScript> MatchEmojiChat::SeatOf(int number) const {
  for (const auto& seat : seats)
    if (seat && seat->view && seat->playerNumber == number && seat->gameObject().activeInHierarchy()) return seat;
  return {};
}

void MatchEmojiChat::Awake() {
  RegisterInstance();
  GameObject& top = gameObject();
  // The own strip along the bottom edge, under this device's seat.
  Handle<engine::ui::Grid> strip = AddGrid(top, "MyEmoji", {-252, -603, 0}, 72, 0);
  myEmoji = strip->gameObject().addComponent<MyEmojiScreenScript>();
  myEmoji->m_Grid = Handle<GameObject>(&strip->gameObject());
  myEmoji->depth = kBubbleDepth;
  // The strip and the chat button stay hidden until WireSeats shows them, so a match that is not
  // online never offers them.
  strip->gameObject().setActive(false);

  Handle<GameObject> popup = GameObject::create("EmojiScreen", top);
  emojiScreen = popup->addComponent<EmojiScreenScript>();
  // The panel is the popup's root, so hiding it takes the shade, the picture and the cells along.
  emojiScreen->m_Panel = popup;
  emojiScreen->depth = kPopupDepth + 3;
  emojiScreen->iEmojiCost = kEmojiCost;
  emojiScreen->m_Overlay = Overlay(*popup, kPopupDepth);
  Handle<GameObject> panel = PanelPicture(*popup, "Panel", 560, 520, kPopupDepth + 1);
  emojiScreen->sprt_Avatar = common::MakeSprite("Avatar", *panel, "UserIcon_01", 120, 120, {-160, 170, 0}, kPopupDepth + 3);
  emojiScreen->lbl_Name = MenuLabel(*panel, "Name", "", {40, 170, 0}, 36, kPopupDepth + 3);
  emojiScreen->m_CloseButton = MenuButton(*panel, "Close", "dq_close", 70, 70, {250, 230, 0}, "", kPopupDepth + 4);
  emojiScreen->m_Grid = Handle<GameObject>(&AddGrid(*panel, "Grid", {-165, 40, 0}, 110, 4)->gameObject());
  CloseOnBack(*popup, emojiScreen->m_CloseButton);
  popup->setActive(false);

  Handle<GameObject> chatScreen = GameObject::create("TextChatScreen", top);
  textChat = chatScreen->addComponent<DQ_TextChatScreenScript>();
  textChat->depth = kPopupDepth + 3;
  textChat->m_Overlay = Overlay(*chatScreen, kPopupDepth);
  textChat->MovingPanel = PanelPicture(*chatScreen, "MovingPanel", 680, 560, kPopupDepth + 1);
  textChat->MovingPanel->transform().setLocalPosition({0, DQ_TextChatScreenScript::kOutY, 0});
  textChat->m_CloseButton = MenuButton(*textChat->MovingPanel, "Close", "dq_close", 70, 70, {300, 240, 0}, "", kPopupDepth + 4);
  textChat->m_Table = Handle<GameObject>(&AddGrid(*textChat->MovingPanel, "Table", {-160, 170, 0}, 320, 2)->gameObject());
  // AddGrid made the cells 320 by 320; phrases are wide and low, so the rows are brought to 90
  // apart.
  textChat->m_Table->getComponent<engine::ui::Grid>()->cellHeight = 90;
  CloseOnBack(*chatScreen, textChat->m_CloseButton);

  m_ChatButton = MenuButton(top, "ChatButton", "dq_chat_button", 90, 90, {300, 350, 0}, "", 410);
  m_ChatButton->onClick.add([this] {
    PlayTapSound();
    if (textChat) textChat->ShowInfo();
  });
  m_ChatButton->gameObject().setActive(false);
}


// Adds the hidden bubbles, the anchor and the button to one seat. Nothing here guards against a
// second call, which would add a second set; LateUpdate calls it once per colour.
void MatchEmojiChat::BuildSeat(size_t colour, GameObject& seatRoot) {
  Handle<SeatEmojiScript> seat = seatRoot.addComponent<SeatEmojiScript>();
  seat->chat = Handle<MatchEmojiChat>(this);
  // Over the seat's picture, on the side of the screen's edge that leaves room.
  const float inner = seatRoot.transform().localPosition().x < 0 ? 110.0f : -110.0f;
  // Thrown emojis start from the sender's anchor and land on the target's.
  seat->tr_EmojiParentWidget = GameObject::create("EmojiAnchor", seatRoot);
  seat->tr_EmojiParentWidget->transform().setLocalPosition({inner, 0, 0});
  seat->m_MySelfEmoji_Speech = GameObject::create("EmojiBubble", seatRoot);
  seat->m_MySelfEmoji_Speech->transform().setLocalPosition({inner, 105, 0});
  common::MakeSprite("Background", *seat->m_MySelfEmoji_Speech, "dq_emoji_bubble", 100, 100, {}, kBubbleDepth);
  seat->sprt_EmojiIcon = common::MakeSprite("Icon", *seat->m_MySelfEmoji_Speech, "Emoji_Laugh", 75, 75, {0, 6, 0}, kBubbleDepth + 1);
  seat->m_MySelfEmoji_Speech->setActive(false);
  seat->sprt_MySelfTextChat_Speech = common::MakeSprite("Speech", seatRoot, "dq_speech", 200, SeatEmojiScript::kSpeechHeight,
                                                        {0, 110, 0}, kBubbleDepth);
  seat->sprt_MySelfTextChat_Speech->type = engine::ui::Sprite::Type::Sliced;
  seat->lbl_TextChat = MenuLabel(seat->sprt_MySelfTextChat_Speech->gameObject(), "Label", "", {}, 28, kBubbleDepth + 1);
  seat->sprt_MySelfTextChat_Speech->gameObject().setActive(false);
  seat->m_EmojiButton = MenuButton(seatRoot, "EmojiButton", "dq_emoji_button", 48, 48, {inner + 40, 40, 0}, "", 14);
  // WireSeats shows it on the other players' seats only.
  seat->m_EmojiButton->gameObject().setActive(false);
  seats[colour] = seat;
}

// The seats are the board view's, made once the match is set up.
void MatchEmojiChat::LateUpdate() {
  if (wired_) return;
  const auto match = LudoInGameScript::Instance();
  // Tried again each frame until the match exists and is online; an offline match stops here every
  // time.
  if (!match || !match->HasMatch() || !match->IsOnline()) return;
  // Seats out of play are hidden: looked up below the scene's top, shown or not.
  std::array<Handle<GameObject>, 4> roots;
  for (size_t colour = 0; colour < kSeatNames.size(); ++colour) {
    engine::Transform* seat = gameObject().transform().find(std::string("Seats/") + kSeatNames[colour]);
    // All four roots are gathered before any seat is built. If one is not there yet, nothing has
    // been changed and the next frame can start over.
    if (!seat) return;
    roots[colour] = Handle<GameObject>(&seat->gameObject());
  }
  wired_ = true;
  for (size_t colour = 0; colour < roots.size(); ++colour) BuildSeat(colour, *roots[colour]);
  // Last, because it fills in the seats that BuildSeat has just stored.
  WireSeats();
}

// Gives each seat its view and player number, registers the two handlers and points the shared
// widgets' callbacks at the right seats. It must run once, as handlers and listeners would add up.
void MatchEmojiChat::WireSeats() {
  const auto match = LudoInGameScript::Instance();
  const auto& matchSeats = match->Match().Seats();
  for (size_t index = 0; index < matchSeats.size(); ++index) {
    const rt::ViewPtr& view = match->SeatView(static_cast<int>(index));
    // The match's seat order need not be the colour order, so seats are matched by name:
    // "GreenPlayer" gives 2, and a name not in the list gives 4, which is skipped below.
    const auto colour = std::find(kSeatNames.begin(), kSeatNames.end(), matchSeats[index].name) - kSeatNames.begin();
    if (!view || colour >= static_cast<long>(kSeatNames.size())) continue;
    Handle<SeatEmojiScript> seat = seats[static_cast<size_t>(colour)];
    if (!seat) continue;
    seat->view = view;
    seat->playerNumber = view->owner();
    // The service names the sender: a call naming another player is dropped.
    view->on(kPlayEmojiRPC, [seat](const rt::CallArgs& args, const rt::CallInfo& info) {
      std::string name;
      std::array<int, 2> ids{};
      if (!Read(args, 2, name, ids)) return Skip("a badly formed emoji");
      if (ids[0] != info.sender) return Skip("an emoji from " + std::to_string(info.sender) + " naming " + std::to_string(ids[0]));
      // The view may outlive the seat, so the captured handle is tested when the call arrives.
      if (seat) seat->PlayEmojiCallBackRPC(name, ids[0], ids[1]);
    });
    view->on(kPlayTextChatRPC, [seat](const rt::CallArgs& args, const rt::CallInfo& info) {
      std::string id;
      std::array<int, 2> ids{};
      if (!Read(args, 1, id, ids)) return Skip("a badly formed phrase");
      if (ids[0] != info.sender) return Skip("a phrase from " + std::to_string(info.sender) + " naming " + std::to_string(ids[0]));
      if (seat) seat->PlayTextChatCallBackRPC(id, ids[0]);
    });
    if (colour == 0)
      textChat->TextChatCallBack = [seat](const std::string& id, int from) {
        if (seat) seat->TextChatCallBack(id, from);
      };
    // The own seat feeds the strip and goes no further, so its emoji button stays hidden and
    // nobody throws at themselves.
    if (view->isMine()) {
      myEmoji->MyEmojiCallBack = [seat](const std::string& name, int from, int to) {
        if (seat) seat->EmojiCallBack(name, from, to);
      };
      continue;
    }
    seat->m_EmojiButton->gameObject().setActive(true);
    seat->m_EmojiButton->onClick.add([this, seat] {
      if (!seat || !emojiScreen) return;
      // One popup serves all the other seats, so each tap replaces its callback with one for the
      // tapped seat before showing it.
      emojiScreen->EmojiCallBack = [seat](const std::string& name, int from, int to) {
        if (seat) seat->EmojiCallBack(name, from, to);
      };
      emojiScreen->Show(seat->playerNumber);
    });
  }
  // Shown after the loop, when the callbacks behind the taps have been set.
  myEmoji->gameObject().setActive(true);
  m_ChatButton->gameObject().setActive(true);
}

}  // namespace jollivo::dicequest
