/*
 * Carries an emoji reaction from a tap to the room and from the room into a bubble. A tap on a
 * widget runs openEmoji, which places the picker and stores current_profile as the target; an
 * Emoji button then reaches SendEmoji, which does nothing until that target is set. The room's
 * message enters at onRoomMessage, on whichever widget serves as the handler, and ShowReaction
 * fills the bubble on the target's widget. FadeIn plays it and ends in CloseEmojis. Widgets keep
 * no list of one another: TaggedWidgets looks them up afresh, and missing scene parts travel as
 * empty handles that the helpers skip.
 */
#include "games/cards/shell/EmojiManager.h"

#include <vector>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Direction = EmojiManager::Direction;

namespace {

// These paths must match the scene's child names letter for letter. A mismatch raises no error:
// Part returns an empty handle, and Show and SetTappable pass over it.
constexpr const char* kBubble = "emoji_recieved_container";
constexpr const char* kPicker = "emoji_widget/emoji_container";
constexpr const char* kBackdrop = "emoji_widget/bg";

// The part at `path` under the widget's "emoji_refs"; none without it.
Handle<GameObject> Part(const GameObject& widget, const char* path) {
  engine::Transform* refs = widget.transform().find("emoji_refs");
  engine::Transform* part = refs ? refs->find(path) : nullptr;
  return part ? engine::handleOf(part->gameObject()) : Handle<GameObject>();
}

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Switches the collider alone, so the object stays visible while it takes no taps.
void SetTappable(const Handle<GameObject>& object, bool on) {
  if (!object) return;
  if (auto collider = object->getComponent<engine::Collider>()) collider->setEnabled(on);
}

// The shown objects tagged as player widgets that have emoji parts, with their managers.
std::vector<Handle<EmojiManager>> TaggedWidgets() {
  // A tagged object without an "emoji_refs" child or without a manager is left out, so callers use
  // the collected handles without testing them again.
  std::vector<Handle<EmojiManager>> widgets;
  GameObject::visitLoaded(false, [&](const GameObject& object) {
    if (object.compareTag(EmojiManager::kTag) && object.transform().find("emoji_refs"))
      if (Handle<EmojiManager> manager = object.getComponent<EmojiManager>()) widgets.push_back(manager);
    return false;
  });
  return widgets;
}

// The widget's x on its screen: its own and its table's offsets (the table lays the widgets out
// from its origin, so the widget's own x alone says nothing of where it stands).
float ScreenX(const GameObject& widget) {
  // A widget at 150 in a table at -200 stands at -50, left of the middle. One parent level is
  // added; offsets further up are not counted.
  float x = widget.transform().localPosition().x;
  if (engine::Transform* table = widget.transform().parent()) x += table->localPosition().x;
  return x;
}

}  // namespace

void Emoji::Start() {
  if (auto button = gameObject().getComponent<engine::ui::Button>())
    button->onClick.add([self = Handle<Emoji>(this)] {
      // The callback holds a handle instead of a bare `this`, so a click that arrives after the
      // button is gone ends here.
      if (!self) return;
      if (Handle<EmojiManager> manager = self->gameObject().getComponentInParent<EmojiManager>(true))
        manager->SendEmoji(self->counter);
    });
}

std::string EmojiManager::EmojiName(int32_t index) {
  switch (index) {
    case 0: return "sleep";
    case 1: return "tounge";
    case 2: return "haha";
    case 4: return "cool";
    default: return "sad";
  }
}

std::string EmojiManager::ReactionText(int32_t emoji, const std::string& from, const std::string& to) {
  // Going through the writer keeps a quote or backslash in an id from breaking the message.
  // ReadReaction looks up the same three keys, so both functions must change together.
  auto object = std::make_shared<vintor::JsonObject>();
  object->set("emoji", emoji);
  object->set("from", from);
  object->set("to", to);
  return vintor::WriteJson(vintor::JsonValue(object));
}

std::optional<EmojiManager::Reaction> EmojiManager::ReadReaction(const std::string& text) {
  const std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  const vintor::JsonObject& object = *parsed->object();
  const vintor::JsonValue *emoji = object.find("emoji"), *from = object.find("from"), *to = object.find("to");
  // Presence is tested before type for each key, since find gives null for a missing one. Extra
  // keys do no harm.
  if (!emoji || !emoji->isInteger() || !from || !from->isString() || !to || !to->isString()) return std::nullopt;
  // The number is read as 64 bits and checked before it is narrowed: 4294967298 cut to 32 bits
  // would turn into 2, a valid emoji. Whether the index names a picture is left to onRoomMessage.
  const int64_t index = emoji->asInteger();
  if (index < INT32_MIN || index > INT32_MAX) return std::nullopt;
  return Reaction{int32_t(index), std::string(from->asString()), std::string(to->asString())};
}

// False as well when the object has no Profile. Opening, sending and closing all ask this first.
bool EmojiManager::canSendEmoji() const {
  Handle<Tullimo::Profile> profile = gameObject().getComponent<Tullimo::Profile>();
  return profile && profile->canSendEmoji;
}

void EmojiManager::Start() {
  if (auto button = gameObject().getComponent<engine::ui::Button>())
    button->onClick.add([self = Handle<EmojiManager>(this)] {
      if (self) self->openEmoji(self->gameObject().getComponent<Tullimo::Profile>(), false);
    });
  if (bg)
    if (auto button = bg->getComponent<engine::ui::Button>()) button->onClick.add([] { CloseEmojis(); });
  // Without a Connector the widget can still open its picker, but it registers no listener for
  // reactions.
  Handle<Connector> connector = Connector::Instance();
  if (!connector) return;
  // One handler a namespace: the widget that started last hears every reaction of the scene.
  // Its widgets come and go with the rounds; when it has gone, another shown one stands in.
  connector->AddActionListener(kNamespace, Constant::LOCAL_EVENTS::ON_ROOM_MESSAGE,
                               [self = Handle<EmojiManager>(this)](const Connector::Event& evt) {
                                 Handle<EmojiManager> handler = self;
                                 if (!handler) {
                                   const std::vector<Handle<EmojiManager>> shown = TaggedWidgets();
                                   if (shown.empty()) return;
                                   handler = shown.front();
                                 }
                                 handler->onRoomMessage(evt);
                               });
}

void EmojiManager::OnEnable() {
  if (canSendEmoji()) {
    Show(emoji_refs, true);
    SetTappable(engine::handleOf(gameObject()), true);
  } else {
    SetTappable(engine::handleOf(gameObject()), false);
  }
  // A widget coming on clears bubbles and pickers across the shown widgets. Unlike CloseEmojis,
  // this loop includes widgets that cannot send, and it leaves the backdrops as they are.
  for (const Handle<EmojiManager>& widget : TaggedWidgets()) {
    Show(Part(widget->gameObject(), kBubble), false);
    Show(Part(widget->gameObject(), kPicker), false);
  }
}

Handle<GameObject> EmojiManager::Ref(Direction direction) const {
  switch (direction) {
    case Direction::TOP_LEFT: return top_left_ref;
    case Direction::BOTTOM_LEFT: return bottom_left_ref;
    case Direction::TOP_RIGHT: return top_right_ref;
    case Direction::BOTTOM_RIGHT: return bottom_right_ref;
  }
  // Reached only by a value outside the enum. openEmoji treats an empty handle as "leave the
  // picker where it is".
  return {};
}

void EmojiManager::openEmoji(const Handle<Tullimo::Profile>& profile, bool tut) {
  // The tutorial mark and the closing come before the checks below, so they happen even when this
  // widget may not send and no picker opens.
  if (Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance()) store->emojiTutDone(true);
  CloseEmojis();
  if (!canSendEmoji() || !emoji_container) return;
  emoji_container->setActive(true);
  std::vector<Handle<Emoji>> buttons = emoji_container->getComponentsInChildren<Emoji>(true);
  for (const Handle<Emoji>& button : buttons) button->transform().setLocalScale({1, 1, 1});

  const float x = ScreenX(gameObject());
  // Cleared first because only the two question screens below set it; on other widgets the picker
  // keeps its earlier direction and does not slide.
  slid_ = false;
  if (isQusManager) {
    // With kSlideFrom at 60, x = 80 gives BOTTOM_LEFT with a slide, x = 20 BOTTOM_RIGHT without
    // one, and x = -80 BOTTOM_RIGHT with one. Both tests are strict, so exactly 60 stays right and
    // still.
    curr_direction = x > kSlideFrom ? Direction::BOTTOM_LEFT : Direction::BOTTOM_RIGHT;
    slid_ = x < -kSlideFrom || x > kSlideFrom;
  } else if (isQusReview) {
    curr_direction = x > kSlideFrom ? Direction::TOP_LEFT : Direction::TOP_RIGHT;
    if (emoji_grid) emoji_grid->transform().setLocalPosition({-5, -55, 0});
    slid_ = true;
  }
  if ((isQusManager || isQusReview) && emoji_grid)
    if (auto box = emoji_grid->getComponent<engine::ui::Widget>()) box->setPivot(engine::ui::Pivot::Center);

  const bool left = curr_direction == Direction::BOTTOM_LEFT || curr_direction == Direction::TOP_LEFT;
  const bool top = curr_direction == Direction::TOP_LEFT || curr_direction == Direction::TOP_RIGHT;
  // One picker serves all four corners by mirroring: a scale of -1 turns it over on that axis.
  emoji_container->transform().setLocalScale({left ? -1.f : 1.f, top ? -1.f : 1.f, 1});
  // The buttons repeat the vertical flip to cancel it, -1 times -1 being 1; otherwise the emoji
  // would stand on their heads in the top directions.
  for (const Handle<Emoji>& button : buttons) button->transform().setLocalScale({1, top ? -1.f : 1.f, 1});
  if (Handle<GameObject> ref = Ref(curr_direction)) {
    const engine::Vector3 at = ref->transform().localPosition();
    emoji_container->transform().setLocalPosition(at);
    if (slid_) {
      Handle<engine::ui::PositionTween> slide = engine::ui::PositionTween::begin(*emoji_container, 0.2f, at);
      // Only the height travels: the picker starts at y = 0 and reaches the reference point in 0.2
      // seconds. `from` has to be set before resetToBeginning, which rewinds to it.
      slide->from = {at.x, 0, 0};
      slide->method = engine::ease::Method::EaseOut;
      slide->resetToBeginning();
      slide->playForward();
    }
  }

  if (engine::Transform* hint = emoji_container->transform().find("select_text")) {
    hint->gameObject().setActive(tut);
    // In BOTTOM_LEFT the container's x scale is -1, so the hint gets -1 too and its text reads
    // forwards.
    hint->setLocalScale({curr_direction == Direction::BOTTOM_LEFT ? -1.f : 1.f, 1, 1});
  }
  // Comes after the review screen's grid position so that the tutorial's position wins when both
  // apply.
  if (tut && emoji_grid) emoji_grid->transform().setLocalPosition({0, -17, 0});

  Show(bg, true);
  // The widget takes no taps while the picker fades in; addColliderBg gives them back. That is why
  // the branch without an AlphaTween must call it directly, or the widget would stay dead to taps.
  SetTappable(engine::handleOf(gameObject()), false);
  current_profile = profile;
  if (auto opening = emoji_container->getComponent<engine::ui::AlphaTween>()) {
    opening->setOnFinished([self = Handle<EmojiManager>(this)] {
      if (self) self->addColliderBg();
    });
    opening->resetToBeginning();
    opening->playForward();
  } else {
    addColliderBg();
  }
  // Laid out last, once the container is active and the grid's pivot and position are settled.
  if (emoji_grid) emoji_grid->reposition();
}

// Ends the opening: the backdrops of all shown widgets take taps, and so do this widget and its
// own `bg`.
void EmojiManager::addColliderBg() {
  for (const Handle<EmojiManager>& widget : TaggedWidgets()) SetTappable(Part(widget->gameObject(), kBackdrop), true);
  SetTappable(engine::handleOf(gameObject()), true);
  SetTappable(bg, true);
}

// Undoes exactly what addColliderBg switches on, including this widget's own collider.
void EmojiManager::disableColliderBg() {
  for (const Handle<EmojiManager>& widget : TaggedWidgets()) SetTappable(Part(widget->gameObject(), kBackdrop), false);
  SetTappable(engine::handleOf(gameObject()), false);
  SetTappable(bg, false);
}

void EmojiManager::CloseEmojis() {
  for (const Handle<EmojiManager>& widget : TaggedWidgets()) {
    // Widgets that cannot send are skipped, so their parts keep whatever state they have.
    if (!widget->canSendEmoji()) continue;
    for (const char* part : {kBubble, kPicker, kBackdrop}) Show(Part(widget->gameObject(), part), false);
  }
}

void EmojiManager::SendEmoji(int32_t counter) {
  // The target is the profile last given to openEmoji, which need not be the one on this object.
  if (!canSendEmoji() || !current_profile) return;
  Show(bg, false);
  // These statics keep their values after the call. With no QuestionManager, answer_submitted goes
  // out as it was last set.
  AnalyticsEvents::emote_name = EmojiName(counter);
  if (QuestionManager::Instance) AnalyticsEvents::answer_submitted = QuestionManager::Instance->answer_submitted;
  auto params = std::make_shared<vintor::JsonObject>();
  params->set("social_action", "emote_sent");
  params->set("social_channel", "inapp");
  params->set("emote_name", AnalyticsEvents::emote_name);
  params->set("answer_submitted", AnalyticsEvents::answer_submitted);
  // The shared UI's name and type go in crossed, as in every platform action of the card game.
  quenbrook::GameAnalyticsEventTracker::Instance().LogPlatformAction(
      AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_name, AnalyticsEvents::ui_type, "emote_sent", "emote_sent",
      "manual", "internal", AnalyticsEvents::app_code, 0, params);
  Handle<Connector> connector = Connector::Instance();
  Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance();
  // The event is already logged by now, even if nothing can be sent. The "from" id must equal the
  // sender's name in the room, because onRoomMessage compares the two.
  if (connector && store) connector->sendMessage(ReactionText(counter, store->Id(), current_profile->pProfileInfo.pId), 0, 0);
}

void EmojiManager::onRoomMessage(const Connector::Event& evt) {
  // Text that is no reaction is dropped silently; a well-formed reaction that fails the later
  // checks is logged.
  const std::optional<Reaction> reaction = ReadReaction(evt.text("message"));
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!reaction || !state) return;
  // Only the player who sent it can be its "from", and both ends are in the game.
  const sdk::zoneroom::UserPtr sender = evt.user("sender");
  const ProfileInfo* from = state->running_game.Player(reaction->from);
  if (!sender || sender->name != reaction->from || !from || !state->running_game.Player(reaction->to) ||
      reaction->emoji < 0 || reaction->emoji >= kEmojiCount) {
    vintor::QBDebug::Log("Emoji: a reaction that is not one of this game's players' is not shown");
    return;
  }
  for (const Handle<EmojiManager>& widget : TaggedWidgets()) {
    Handle<Tullimo::Profile> profile = widget->gameObject().getComponent<Tullimo::Profile>();
    // An empty id is ruled out before comparing, so a widget without one can never be a target.
    if (!profile || !profile->canSendEmoji || profile->pProfileInfo.pId.empty() ||
        profile->pProfileInfo.pId != reaction->to)
      continue;
    // The handler's own isQusReview decides the bubble's layout, while the parts filled in are
    // those of `widget`.
    ShowReaction(*widget, *reaction, from->pUsername);
  }
}

void EmojiManager::ShowReaction(EmojiManager& widget, const Reaction& reaction, const std::string& senderName) const {
  Handle<GameObject> bubble = Part(widget.gameObject(), kBubble);
  if (!bubble) return;
  if (Tullimo::ProfileManager::IsMe(reaction.to)) Tullimo::SoundManager::Play(&Tullimo::SoundManager::emote);
  const engine::Vector3 flipped{1, -1, 1}, plain{1, 1, 1};
  if (isQusReview) {
    // In review the bubble is turned over vertically, and its name part and pictures are turned
    // again so that they come out upright.
    bubble->transform().setLocalPosition({0, 126, 0});
    bubble->transform().setLocalScale(flipped);
    if (engine::Transform* from = bubble->transform().find("from_player")) from->setLocalScale(flipped);
  } else {
    bubble->transform().setLocalScale(plain);
  }
  for (int32_t i = 0; i < kEmojiCount; ++i)
    if (engine::Transform* picture = bubble->transform().find("emoji_" + std::to_string(i))) {
      picture->setLocalScale(isQusReview ? flipped : plain);
      // Sets all five each time, so the picture of an earlier reaction goes off as the new one
      // comes on.
      picture->gameObject().setActive(i == reaction.emoji);
    }
  if (Handle<engine::ui::Label> name = bubble->getComponentInChildren<engine::ui::Label>(true))
    UIHandler::PlainText(name, senderName);
  // FadeIn returns unless current_emoji is set and active in the hierarchy, so both steps must
  // come before it.
  widget.current_emoji = bubble;
  bubble->setActive(true);
  widget.FadeIn();
}

void EmojiManager::FadeIn() {
  if (!current_emoji || !current_emoji->activeInHierarchy()) return;
  Handle<engine::ui::AlphaTween> fade = engine::ui::AlphaTween::begin(*current_emoji, kFadeSeconds, 1);
  fade->from = 0;
  fade->method = engine::ease::Method::EaseOut;
  // The end of the fade is also the end of the bubble. It closes the other widgets' bubbles and
  // pickers too.
  fade->setOnFinished([] { CloseEmojis(); });
  fade->resetToBeginning();
  fade->playForward();
}

}  // namespace jollivo::cards
