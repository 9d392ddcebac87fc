#include "games/quiz/screens/ScreensLayout.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/InterimRound.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/TopicScreensLayout.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

// Widgets draw by depth first: a screen's start above the track's (1), a pop-up's above the
// screens and the fill.
constexpr int kScreenDepth = 10, kFillDepth = 30;



bool Flag(const JsonObjectPtr& object, const char* key, bool fallback) {
  const JsonValue* value = object->find(key);
  return value && value->isBool() ? value->asBool() : fallback;
}

// A pair of whole numbers, [x, y]; none when the key holds something else.
std::optional<std::pair<int, int>> Pair(const JsonObjectPtr& object, const char* key) {
  const JsonValue* value = object->find(key);
  if (!value || !value->isArray() || value->array()->size() != 2) return std::nullopt;
  const JsonValue &x = (*value->array())[0], &y = (*value->array())[1];
  if (!x.isInteger() || !y.isInteger()) return std::nullopt;
  return std::pair{static_cast<int>(x.asInteger()), static_cast<int>(y.asInteger())};
}

engine::Vector3 At(const JsonObjectPtr& object) {
  const auto at = Pair(object, "at").value_or(std::pair{0, 0});
  return {static_cast<float>(at.first), static_cast<float>(at.second), 0};
}

constexpr const char* kLayout = "the quiz's screens layout";

void Complain(const std::string& what) { vintor::QBDebug::LogError(std::string(kLayout) + ": " + what); }

template <class Read>
void EachObject(const JsonObjectPtr& document, const char* key, Read read) {
  bekora::EachObject(document, key, kLayout, read);
}

// A value of a named set, by its name; none (logged) for a name the set does not have.
template <class Value, std::size_t N>
std::optional<Value> Named(const std::array<std::pair<const char*, Value>, N>& names, const std::string& name) {
  for (const auto& [known, value] : names)
    if (name == known) return value;
  Complain("\"" + name + "\" names nothing");
  return std::nullopt;
}

constexpr std::array<std::pair<const char*, RoundMode>, 5> kModes{{{"None", RoundMode::None},
                                                                    {"QuickPlay", RoundMode::QuickPlay},
                                                                    {"PlayOnline", RoundMode::PlayOnline},
                                                                    {"PlayWithFriends", RoundMode::PlayWithFriends},
                                                                    {"OnBoarding", RoundMode::OnBoarding}}};
constexpr std::array<std::pair<const char*, PauseMenuHeaderType>, 4> kHeaderTypes{
    {{"Default", PauseMenuHeaderType::Default},
     {"QuitGame", PauseMenuHeaderType::QuitGame},
     {"QuitOnboardingTutorial", PauseMenuHeaderType::QuitOnboardingTutorial},
     {"QuitGamePWFLobby", PauseMenuHeaderType::QuitGamePWFLobby}}};
constexpr std::array<std::pair<const char*, Handle<GenericScreen> GameUIManager::*>, 17> kHubFields{{
    {"SplashScreen", &GameUIManager::SplashScreen},
    {"ProfileScreen", &GameUIManager::ProfileScreen},
    {"InGamePanel", &GameUIManager::InGamePanel},
    {"_HomeScreen", &GameUIManager::_HomeScreen},
    {"_OnboardingScreen", &GameUIManager::_OnboardingScreen},
    {"_RateUsPopUp", &GameUIManager::_RateUsPopUp},
    {"PlayOnlineLobbyScreen", &GameUIManager::PlayOnlineLobbyScreen},
    {"PlayFriendsLobbyScreen", &GameUIManager::PlayFriendsLobbyScreen},
    {"PartyModeScreen", &GameUIManager::PartyModeScreen},
    {"_PlayByTopicScreen", &GameUIManager::_PlayByTopicScreen},
    {"_RoundEndScreen", &GameUIManager::_RoundEndScreen},
    {"_RoundScoreScreen", &GameUIManager::_RoundScoreScreen},
    {"OverviewScreen", &GameUIManager::OverviewScreen},
    {"_ChallengedScreen", &GameUIManager::_ChallengedScreen},
    {"_ChallengeEndScreen", &GameUIManager::_ChallengeEndScreen},
    {"_LoadingGearScreen", &GameUIManager::_LoadingGearScreen},
    {"_InvitePopUp", &GameUIManager::_InvitePopUp},
}};

Handle<engine::ui::Sprite> Picture(const std::string& name, GameObject& parent, const std::string& sprite, std::pair<int, int> size,
                                   engine::Vector3 at, int depth, bool sliced) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> picture = object->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  if (sliced) picture->type = engine::ui::Sprite::Type::Sliced;
  picture->setSize(size.first, size.second);
  picture->setDepth(depth);
  return picture;
}

Handle<engine::ui::Label> Caption(const std::string& name, GameObject& parent, const JsonObjectPtr& entry, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(At(entry));
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setFontSize(Number(entry, "size", 32));
  if (const int width = Number(entry, "width", 0); width > 0) {
    label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    label->setSize(width, label->fontSize());
  } else {
    label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  }
  label->alignment = engine::ui::Label::Alignment::Center;
  label->setText(Text(entry, "text"));
  label->setDepth(depth);
  return label;
}

// A screen as the document lays it out, before the screens it names are all made.
struct Built {
  Handle<GenericScreen> screen;
  JsonObjectPtr entry;
  std::map<std::string, Handle<engine::ui::Button>> buttons;  // by key
  std::map<std::string, Handle<engine::ui::Label>> texts;     // by name
  std::map<std::string, Handle<engine::ui::Sprite>> pictures;
};

Handle<GenericScreen> AddScreen(GameObject& object, const std::string& kind) {
  if (kind == "screen") return object.addComponent<GenericScreen>();
  if (kind == "splash") {
    object.addComponent<BKR_SplashScreen>();
    return object.addComponent<GenericScreen>();
  }
  if (kind == "onboarding") return object.addComponent<BKROnboardingScreen>();
  if (kind == "onboardingEnd") return object.addComponent<BKROnboardingEndScreen>();
  if (kind == "playByTopic") return object.addComponent<PlayByTopicScreen>();
  if (kind == "deckSelection") return object.addComponent<DeckSelectionScreen>();
  if (kind == "roundLoading") return object.addComponent<InterimRoundLoadingScreen>();
  if (kind == "round") return object.addComponent<InterimRoundScreen>();
  if (kind == "roundEnd") return object.addComponent<InterimRoundEndScreen>();
  if (kind == "quit") return object.addComponent<PauseMenuScreen>();
  if (kind == "notification") return object.addComponent<NotificationManager>();
  Complain("screen kind \"" + kind + "\" is none: a bare screen stands for it");
  return object.addComponent<GenericScreen>();
}

Built BuildScreen(GameObject& screens, const JsonObjectPtr& entry) {
  Built built;
  built.entry = entry;
  const std::string name = Text(entry, "name");
  const int depth = Number(entry, "depth", kScreenDepth);
  Handle<GameObject> object = GameObject::create(name, screens);
  object->setActive(false);
  object->addComponent<engine::ui::Panel>()->depth = depth;
  if (const std::string backdrop = Text(entry, "backdrop"); !backdrop.empty())
    Picture("Backdrop", *object, backdrop, {720, 1280}, {}, depth, false);
  EachObject(entry, "pictures", [&](const JsonObjectPtr& picture) {
    built.pictures[Text(picture, "name")] = Picture(Text(picture, "name"), *object, Text(picture, "sprite"),
                                                    Pair(picture, "size").value_or(std::pair{100, 100}), At(picture), depth + 1,
                                                    Flag(picture, "sliced", false));
  });
  EachObject(entry, "texts", [&](const JsonObjectPtr& text) { built.texts[Text(text, "name")] = Caption(Text(text, "name"), *object, text, depth + 3); });
  EachObject(entry, "buttons", [&](const JsonObjectPtr& button) {
    Handle<engine::ui::Sprite> back = Picture(Text(button, "name"), *object, Text(button, "sprite"),
                                              Pair(button, "size").value_or(std::pair{200, 100}), At(button), depth + 2, true);
    GameObject& tappable = back->gameObject();
    tappable.addComponent<engine::BoxCollider>();
    back->autoResizeBoxCollider = true;
    back->setSize(back->width(), back->height());
    built.buttons[Text(button, "key")] = tappable.addComponent<engine::ui::Button>();
    Handle<engine::ui::ButtonColor> tint = tappable.addComponent<engine::ui::ButtonColor>();
    tint->tweenTarget = engine::handleOf(tappable);
    tint->pressed = {0.85f, 0.85f, 0.85f, 1};
    tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
    if (const std::string caption = Text(button, "caption"); !caption.empty()) {
      Handle<engine::ui::Label> label = GameObject::create("Label", tappable)->addComponent<engine::ui::Label>();
      label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
      label->setFontSize(36);
      label->setText(caption);
      label->setDepth(depth + 3);
      // A button tinted at run time (the notification's takes its alert's colour) names an ink
      // that reads on every tint it gets.
      if (const std::string ink = Text(button, "captionColour"); !ink.empty()) {
        if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + ink)) label->setColor(*colour);
        else Complain("caption colour \"" + ink + "\" does not read");
      }
    }
  });
  built.screen = AddScreen(*object, Text(entry, "kind"));
  built.screen->_CanDeactivate = Flag(entry, "canDeactivate", true);
  built.screen->_ShouldLoadFillAimation = Flag(entry, "fill", false);
  return built;
}

class Layout {
 public:
  explicit Layout(const JsonObjectPtr& document) : document_(document) {}

  Handle<GenericScreen> Screen(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto found = screens_.find(name);
    if (found != screens_.end()) return found->second.screen;
    Complain("no screen \"" + name + "\"");
    return nullptr;
  }

  // The key's button, where it leads and the fill's colour on the way.
  ButtonScreenMap Key(const Built& built, const std::string& key) const {
    ButtonScreenMap map;
    auto button = built.buttons.find(key);
    if (button == built.buttons.end()) {
      Complain(built.screen->gameObject().name() + " has no button \"" + key + "\"");
      return map;
    }
    map.Button = button->second;
    EachObject(built.entry, "buttons", [&](const JsonObjectPtr& entry) {
      if (Text(entry, "key") != key) return;
      map.Screen = Screen(Text(entry, "to"));
      if (const std::string fill = Text(entry, "fill"); !fill.empty()) {
        if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + fill)) map.FillColor = *colour;
        else Complain("fill colour \"" + fill + "\" does not read");
      }
    });
    return map;
  }

  void Build(GameObject& screens) {
    EachObject(document_, "screens", [&](const JsonObjectPtr& entry) {
      Built built = BuildScreen(screens, entry);
      order_.push_back(Text(entry, "name"));
      screens_[order_.back()] = std::move(built);
    });
  }

  void Wire(GameUIManager& hub, const Handle<RoomDataManager>& room) {
    for (const std::string& name : order_) {
      const Built& built = screens_.at(name);
      if (const std::string field = Text(built.entry, "field"); !field.empty())
        if (auto member = Named(kHubFields, field)) hub.*(*member) = built.screen;
      // A listed screen is up from the scene's start, unseen, so it has started before the hub
      // first shows it; the hub then puts away all but the one it shows.
      if (Flag(built.entry, "listed", true)) {
        hub._Screens.push_back(built.screen);
        built.screen->gameObject().getComponent<engine::ui::Panel>()->setAlpha(0);
        built.screen->gameObject().setActive(true);
      }
      if (auto onboarding = engine::handleCast<BKROnboardingScreen>(built.screen)) {
        onboarding->_StartKey = Key(built, "start");
        onboarding->_SkipKey = Key(built, "skip");
        onboarding->_BackKey = Key(built, "back");
        const auto stage = Pair(built.entry, "stage").value_or(std::pair{0, 0});
        onboarding->CharacterParent = GameObject::create("Stage", onboarding->gameObject());
        onboarding->CharacterParent->transform().setLocalPosition({static_cast<float>(stage.first), static_cast<float>(stage.second), 0});
        onboarding->CharacterDepth = int(built.screen->gameObject().getComponent<engine::ui::Panel>()->depth) + 1;
      } else if (auto end = engine::handleCast<BKROnboardingEndScreen>(built.screen)) {
        end->_PlayMoreKey = Key(built, "playMore");
        end->_HomeKey = Key(built, "home");
        end->_PlatformKey = Key(built, "platform");
      } else if (auto topics = engine::handleCast<PlayByTopicScreen>(built.screen)) {
        LayOutPlayByTopic(*topics, Depth(built), Key(built, "back"), Key(built, "play"), room);
      } else if (auto decks = engine::handleCast<DeckSelectionScreen>(built.screen)) {
        LayOutDeckSelection(*decks, Depth(built), room);
        if (room) room->_GameStateScreenMap.push_back({{SFSGameState::ROUND_DECK_SELECTION}, decks, RoundMode::None});
      } else if (auto roundEnd = engine::handleCast<InterimRoundEndScreen>(built.screen)) {
        roundEnd->_NextScreen = Screen(Text(built.entry, "next"));
      } else if (auto quit = engine::handleCast<PauseMenuScreen>(built.screen)) {
        WireQuit(*quit, built, room);
        hub._QuitScreen = quit;
      } else if (auto notices = engine::handleCast<NotificationManager>(built.screen)) {
        WireNotification(*notices, built);
        hub._NotificationManager = notices;
      }
    }
    EachObject(document_, "pauseMenu", [&](const JsonObjectPtr& entry) {
      auto type = Named(kHeaderTypes, Text(entry, "type"));
      auto mode = Named(kModes, Text(entry, "mode"));
      if (type && mode) hub._PauseMenuMapping.push_back({*type, Screen(Text(entry, "screen")), *mode});
    });
    if (hub._NotificationManager) hub._NotificationManager->InGameQuitScreen = hub._QuitScreen;
  }

 private:
  void WireQuit(PauseMenuScreen& quit, const Built& built, const Handle<RoomDataManager>& room) const {
    quit._QuitYevoButton = Key(built, "yes");
    quit._QuitQuibButton = Key(built, "no");
    quit._RoomManager = room;
    quit._HeaderLabel = Label(built, "Header");
    quit._MessageLabel = Label(built, "Message");
    EachObject(document_, "quitMessages", [&](const JsonObjectPtr& entry) {
      auto type = Named(kHeaderTypes, Text(entry, "type"));
      auto mode = Named(kModes, Text(entry, "mode"));
      if (!type || !mode) return;
      const JsonValue* other = entry->find("nonAdmin");
      const JsonObjectPtr nonAdmin = other && other->isObject() ? other->object() : nullptr;
      quit._PauseMenuMessages.push_back({*type, Text(entry, "header"), Text(entry, "message"), *mode, nonAdmin != nullptr,
                                         nonAdmin ? Text(nonAdmin, "header") : "", nonAdmin ? Text(nonAdmin, "message") : ""});
    });
  }

  void WireNotification(NotificationManager& notices, const Built& built) const {
    notices._Header = Label(built, "Header");
    notices._Message = Label(built, "Message");
    if (auto back = built.pictures.find("Back"); back != built.pictures.end()) notices._BGSprite = back->second;
    if (auto ok = built.buttons.find("ok"); ok != built.buttons.end()) {
      notices._OkayButton = ok->second;
      notices._ButtonSprite = ok->second->gameObject().getComponent<engine::ui::Sprite>();
    }
    // Hidden by its alpha: the hub's alerts raise it, its object stays active.
    notices.gameObject().getComponent<engine::ui::Panel>()->setAlpha(0);
    notices.gameObject().setActive(true);
  }

  static int Depth(const Built& built) { return int(built.screen->gameObject().getComponent<engine::ui::Panel>()->depth); }

  Handle<engine::ui::Label> Label(const Built& built, const std::string& name) const {
    auto found = built.texts.find(name);
    if (found != built.texts.end()) return found->second;
    Complain(built.screen->gameObject().name() + " has no text \"" + name + "\"");
    return nullptr;
  }

  JsonObjectPtr document_;
  std::vector<std::string> order_;
  std::map<std::string, Built> screens_;
};

}  // namespace

Handle<GameUIManager> BuildQuizScreens(GameObject& top, Handle<RoomDataManager> room) {
  std::optional<std::string> text = engine::Resources::loadText(kScreensLayoutResource);
  std::optional<JsonValue> parsed = text ? vintor::TryParseJson(*text) : std::nullopt;
  if (!parsed || !parsed->isObject()) Complain("the document does not read: the hub has no screens");
  const JsonObjectPtr document = parsed && parsed->isObject() ? parsed->object() : nullptr;

  Handle<GameObject> screens = GameObject::create("Screens", top);
  Layout layout(document);
  layout.Build(*screens);

  Handle<GameObject> fill = GameObject::create("Fill", *screens);
  fill->addComponent<engine::ui::Panel>()->depth = kFillDepth;
  Handle<engine::ui::Sprite> circle = Picture("FillCircle", *fill, "bkr_fill_circle", {40, 40}, {}, kFillDepth, false);
  circle->transform().setLocalScale({0, 0, 0});

  Handle<GameObject> object = GameObject::create("UIManager", top);
  object->setActive(false);
  Handle<GameUIManager> hub = object->addComponent<GameUIManager>();
  hub->_RoomManager = room;
  hub->FillCircle = circle;
  layout.Wire(*hub, room);
  object->setActive(true);
  return hub;
}

}  // namespace jollivo::bekora
