/*
 * Turns the quiz's layout document into screen objects and a hub that knows them, in two passes.
 * Layout::Build makes each entry's object, widgets and screen component; Layout::Wire then fills
 * the components' keys, labels and links, which may name any screen, earlier or later in the
 * document. Between the passes a Built record per screen holds the parts by key or name. Screen,
 * Key and Label log a name they cannot find and hand back an empty value, so the building goes on.
 * BuildQuizScreens drives both passes, adds the fill and the toast, and activates the hub last.
 */
#include "games/quiz/screens/ScreensLayout.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Resources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/round/InGameLayout.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/round/LoadingScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/results/RoundEndLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/HighlightsScreen.h"
#include "games/quiz/results/ResultsLayout.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundScoreScreen.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/DeckButton.h"
#include "games/quiz/screens/HomeScreen.h"
#include "games/quiz/screens/LayoutWidgets.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/content/AsyncChallengedScreen.h"
#include "games/quiz/content/AsyncChallengerScreen.h"
#include "games/quiz/content/ChallengeEndScreen.h"
#include "games/quiz/content/QuestionCardScreen.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PartyModeScreen.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/QuickPlayScreen.h"
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"
#include "games/quiz/screens/PlayOnlineLobbyScreen.h"
#include "games/quiz/screens/ScreenKinds.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/TopicScreensLayout.h"
#include "games/quiz/screens/EditProfileScreen.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/screens/SettingsScreen.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/screens/UiInvitePopUp.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

// Widgets draw by depth first: a screen's start above the track's (1), a pop-up's above the
// screens and the fill.
constexpr int kScreenDepth = 10, kFillDepth = 30, kToastDepth = 35;



// A key that is absent or holds anything but a boolean gives the fallback, without a log line: the
// string "true" does not count as true.
bool Flag(const JsonObjectPtr& object, const char* key, bool fallback) {
  const JsonValue* value = object->find(key);
  return value && value->isBool() ? value->asBool() : fallback;
}

// A pair of whole numbers, [x, y]; none when the key holds something else.
std::optional<std::pair<int, int>> Pair(const JsonObjectPtr& object, const char* key) {
  const JsonValue* value = object->find(key);
  // [720, 1280] reads as a pair, while [720], [1, 2, 3] and [10.5, 20] give none. Nothing is
  // logged, as callers supply their own default through value_or.
  if (!value || !value->isArray() || value->array()->size() != 2) return std::nullopt;
  const JsonValue &x = (*value->array())[0], &y = (*value->array())[1];
  if (!x.isInteger() || !y.isInteger()) return std::nullopt;
  return std::pair{static_cast<int>(x.asInteger()), static_cast<int>(y.asInteger())};
}

engine::Vector3 At(const JsonObjectPtr& object, const char* key = "at") {
  // A missing or malformed position becomes the parent's origin, so a widget that turns up in the
  // middle of its screen points to a bad "at" in the document.
  const auto at = Pair(object, key).value_or(std::pair{0, 0});
  return {static_cast<float>(at.first), static_cast<float>(at.second), 0};
}

constexpr const char* kLayout = "the quiz's screens layout";
constexpr const char* kLogoSkeleton = "Bekora/Home/Logo";

// Logs and returns; it stops nothing by itself. Being void, it can be used as "return
// Complain(...)" to log and leave a void method in one statement.
void Complain(const std::string& what) { vintor::QBDebug::LogError(std::string(kLayout) + ": " + what); }

template <class Read>
void EachObject(const JsonObjectPtr& document, const char* key, Read read) {
  // The bekora:: prefix is needed: ordinary lookup would stop at this three-argument template and
  // not reach the shared function, which also takes the layout's name for its messages.
  bekora::EachObject(document, key, kLayout, read);
}

// A value of a named set, by its name; none (logged) for a name the set does not have.
template <class Value, std::size_t N>
std::optional<Value> Named(const std::array<std::pair<const char*, Value>, N>& names, const std::string& name) {
  // A plain walk over the table with exact comparison. An empty name matches no entry either, so
  // it too is logged and gives none.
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
// Maps an entry's "field" text to the hub member that Wire assigns. The size in the type has to
// match the number of entries: a larger one would add entries with a null name, which Named would
// then compare against.
constexpr std::array<std::pair<const char*, Handle<GenericScreen> GameUIManager::*>, 18> kHubFields{{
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
    {"_GameResultScreen", &GameUIManager::_GameResultScreen},
}};

Handle<engine::ui::Sprite> Picture(const std::string& name, GameObject& parent, const std::string& sprite, std::pair<int, int> size,
                                   engine::Vector3 at, int depth, bool sliced) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Sprite> picture = object->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  // The type is touched only for sliced pictures. A caller that needs another type sets it on the
  // returned sprite, as the online lobby does to make its bar a filled one.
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
  // A positive width fixes the line length and lets the height grow, so long text wraps; without
  // one the label grows with its text on a single axis-free rectangle. The height passed here is
  // one line's worth, a start for ResizeHeight to work from.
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

// A button tinted at run time (the notification's takes its alert's colour, a mode button its
// layout's) names an ink that reads on every tint it gets.
void Ink(engine::ui::Label& caption, const JsonObjectPtr& button) {
  const std::string ink = Text(button, "captionColour");
  if (ink.empty()) return;
  // The document gives the colour without its "#", which is added here. An absent colour returned
  // above and keeps the label's own; one that does not parse is logged and also leaves the label
  // unchanged.
  if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + ink)) caption.setColor(*colour);
  else Complain("caption colour \"" + ink + "\" does not read");
}

// A button on `tappable` whose press and disabled look show on `face`.
Handle<engine::ui::Button> Tappable(GameObject& tappable, GameObject& face) {
  Handle<engine::ui::Button> button = tappable.addComponent<engine::ui::Button>();
  Handle<engine::ui::ButtonColor> tint = tappable.addComponent<engine::ui::ButtonColor>();
  // The object that takes the tap and the one that shows it can differ. A plain button passes
  // itself twice; a mode button's tappable object holds the caption, so its child face is passed
  // as the part to tint.
  tint->tweenTarget = engine::handleOf(face);
  tint->pressed = {0.85f, 0.85f, 0.85f, 1};
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  return button;
}

// A screen as the document lays it out, before the screens it names are all made.
struct Built {
  Handle<GenericScreen> screen;
  JsonObjectPtr entry;
  // Buttons are filed under the entry's "key", texts and pictures under its "name". Two entries
  // with the same one leave the later widget in the map, and the earlier stays on the screen with
  // no way to reach it from here.
  std::map<std::string, Handle<engine::ui::Button>> buttons;  // by key
  std::map<std::string, Handle<engine::ui::Label>> texts;     // by name
  std::map<std::string, Handle<engine::ui::Sprite>> pictures;
  std::vector<ModeButtonMap> modes;  // the home's mode buttons, in the document's order
  Handle<GameObject> card;           // the shareable card, whose texts are among `texts`
};

Built BuildScreen(GameObject& screens, const JsonObjectPtr& entry) {
  Built built;
  built.entry = entry;
  const std::string name = Text(entry, "name");
  // Layers are offsets from this number. At the default of 10 the backdrop draws at 10, pictures
  // at 11, button faces at 12, captions and texts at 13, the share card at 14 and its texts at 15.
  // The wiring methods add their own parts by the same scheme, so a change to one offset has to be
  // checked against theirs.
  const int depth = Number(entry, "depth", kScreenDepth);
  Handle<GameObject> object = GameObject::create(name, screens);
  // The object is inactive while its parts go on. Wire activates the listed screens; an unlisted
  // one stays off until something else turns it on.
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
    // Picture set this size before the collider existed. Writing it again, with the resize flag
    // now on, gives the collider the face's size.
    back->setSize(back->width(), back->height());
    built.buttons[Text(button, "key")] = Tappable(tappable, tappable);
    if (const std::string caption = Text(button, "caption"); !caption.empty()) {
      Handle<engine::ui::Label> label = GameObject::create("Label", tappable)->addComponent<engine::ui::Label>();
      label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
      label->setFontSize(36);
      label->setText(caption);
      label->setDepth(depth + 3);
      Ink(*label, button);
    }
  });
  // A mode button is its caption: the settings' layout places and sizes the caption, and the
  // coloured face under it follows the caption's rectangle.
  EachObject(entry, "modeButtons", [&](const JsonObjectPtr& button) {
    auto mode = Named(kModes, Text(button, "mode"));
    // An unknown mode drops the whole button, not just its mode. A later Key call for it then logs
    // a second message, that the screen has no such button.
    if (!mode) return;
    Handle<GameObject> tappable = GameObject::create(Text(button, "name"), *object);
    tappable->transform().setLocalPosition(At(button));
    Handle<engine::ui::Label> caption = tappable->addComponent<engine::ui::Label>();
    caption->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
    caption->setFontSize(36);
    caption->alignment = engine::ui::Label::Alignment::Center;
    const auto size = Pair(button, "size").value_or(std::pair{420, 96});
    caption->setSize(size.first, size.second);
    caption->setText(Text(button, "caption"));
    caption->setDepth(depth + 3);
    Ink(*caption, button);
    tappable->addComponent<engine::BoxCollider>();
    caption->autoResizeBoxCollider = true;
    caption->setSize(size.first, size.second);
    Handle<engine::ui::Sprite> face = Picture("Face", *tappable, Text(button, "sprite"), size, {}, depth + 2, true);
    face->setAnchor(tappable, 0, 0, 0, 0);
    built.buttons[Text(button, "key")] = Tappable(*tappable, face->gameObject());
    // The record shares the button handle stored under the key, so the mode list and the screen's
    // keys refer to the same widget. Entries are appended in document order, which the map of
    // buttons does not keep.
    built.modes.push_back({Text(button, "name"), built.buttons[Text(button, "key")], caption, face, *mode});
  });
  // A shareable card: its picture and texts, and a clear "ShareObj" over it, the card's size,
  // that sets the captured image's bounds and is left out of the picture.
  if (const JsonValue* card = entry->find("card"); card && card->isObject()) {
    const JsonObjectPtr spec = card->object();
    const auto size = Pair(spec, "size").value_or(std::pair{520, 320});
    built.card = engine::handleOf(Picture("ShareCard", *object, Text(spec, "sprite"), size, At(spec), depth + 4, true)->gameObject());
    Picture("ShareObj", *built.card, Text(spec, "sprite"), size, {}, depth + 4, true)->setColor(engine::Color::clear());
    EachObject(spec, "texts", [&](const JsonObjectPtr& text) {
      // Card texts join the screen's own texts in one map, so their names must differ from those:
      // the challenger's panel uses "CardDeck" for the card where the screen itself has "Deck".
      built.texts[Text(text, "name")] = Caption(Text(text, "name"), *built.card, text, depth + 5);
    });
  }
  // The screen component goes on after the widgets. AddScreen gives a component for an unknown
  // kind too, so the two flags below can be written without a test. An entry that says nothing may
  // be deactivated and has no fill animation.
  built.screen = AddScreen(*object, Text(entry, "kind"));
  built.screen->_CanDeactivate = Flag(entry, "canDeactivate", true);
  built.screen->_ShouldLoadFillAimation = Flag(entry, "fill", false);
  return built;
}

// Holds the state shared by both passes: the document, the Built records by name, and the names in
// document order, since the map itself sorts them. Build must have finished before Wire runs,
// because a key's destination is looked up among the finished records. Build does not clear
// earlier results, so one Layout serves one document and one run.
class Layout {
 public:
  explicit Layout(const JsonObjectPtr& document) : document_(document) {}

  Handle<GenericScreen> Screen(const std::string& name) const {
    // An empty name means no destination and gives null quietly; a name that matches no built
    // screen gives null with a log line. Either way a key holding it leads nowhere.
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
    // The empty map returned here has neither button nor screen. Tap helpers such as FillFrom and
    // ChangeTo test both, so a missing button costs its action and nothing more.
    if (button == built.buttons.end()) {
      Complain(built.screen->gameObject().name() + " has no button \"" + key + "\"");
      return map;
    }
    map.Button = button->second;
    // Both lists are searched because BuildScreen files their buttons in the same map. If a key
    // appears in several entries, the last one decides the destination, while the fill colour
    // comes from the last that names a readable one.
    for (const char* list : {"buttons", "modeButtons"})
      EachObject(built.entry, list, [&](const JsonObjectPtr& entry) {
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
      // Screen names have to be unique. A repeated name replaces the first record but stands twice
      // in order_, so Wire would run twice over the second screen and list it twice in the hub.
      screens_[order_.back()] = std::move(built);
    });
  }

  // Goes through the screens in document order, puts each into its hub field and the hub's list,
  // then fills the concrete class behind the handle. The sections that link screens to each other
  // or to the room follow after the loop. It appends to the hub's and the room's lists without
  // clearing them, so a second call on the same objects would double their entries.
  void Wire(GameUIManager& hub, const Handle<RoomDataManager>& room) {
    for (const std::string& name : order_) {
      const Built& built = screens_.at(name);
      // An entry without "field" is reachable only through the hub's list or another screen's
      // keys. An unknown field is logged by Named and leaves the hub as it was.
      if (const std::string field = Text(built.entry, "field"); !field.empty())
        if (auto member = Named(kHubFields, field)) hub.*(*member) = built.screen;
      // The room's overlay while a dropped link is taken back; its text is the room's word.
      if (Text(built.entry, "kind") == "retry" && room) room->_ConnectionRetryScreen = built.screen;
      // A listed screen is up from the scene's start, unseen, so it has started before the hub
      // first shows it; the hub then puts away all but the one it shows.
      if (Flag(built.entry, "listed", true)) {
        hub._Screens.push_back(built.screen);
        built.screen->gameObject().getComponent<engine::ui::Panel>()->setAlpha(0);
        built.screen->gameObject().setActive(true);
      }
      // A cast to the wrong class gives null, so the chain finds the concrete class by trying each
      // in turn, and at most one branch runs. A class derived from another one tested here has to
      // come before it, or the base's branch would take it.
      if (auto onboarding = engine::handleCast<BKROnboardingScreen>(built.screen)) {
        onboarding->_StartKey = Key(built, "start");
        onboarding->_SkipKey = Key(built, "skip");
        onboarding->_BackKey = Key(built, "back");
        const auto stage = Pair(built.entry, "stage").value_or(std::pair{0, 0});
        onboarding->CharacterParent = GameObject::create("Stage", onboarding->gameObject());
        onboarding->CharacterParent->transform().setLocalPosition({static_cast<float>(stage.first), static_cast<float>(stage.second), 0});
        // One above the screen's own depth: the character stands over the backdrop and level with
        // the pictures, below button faces and texts.
        onboarding->CharacterDepth = int(built.screen->gameObject().getComponent<engine::ui::Panel>()->depth) + 1;
      } else if (auto end = engine::handleCast<BKROnboardingEndScreen>(built.screen)) {
        end->_PlayMoreKey = Key(built, "playMore");
        end->_HomeKey = Key(built, "home");
        end->_PlatformKey = Key(built, "platform");
      } else if (auto inRound = engine::handleCast<InGameScreen>(built.screen)) {
        LayOutInGameScreen(*inRound, hub, room, Number(built.entry, "depth", kScreenDepth));
      } else if (auto loading = engine::handleCast<LoadingScreen>(built.screen)) {
        LayOutLoadingScreen(*loading, room, Number(built.entry, "depth", kScreenDepth));
      } else if (auto home = engine::handleCast<HomeScreen>(built.screen)) {
        WireHome(*home, built, room);
      } else if (auto quick = engine::handleCast<QuickPlayScreen>(built.screen)) {
        WireQuickPlay(*quick, built);
      } else if (auto party = engine::handleCast<PartyModeScreen>(built.screen)) {
        WireParty(*party, built, room);
      } else if (auto roundEnd = engine::handleCast<RoundEndScreen>(built.screen)) {
        LayOutRoundEnd(*roundEnd, built.entry, int(roundEnd->gameObject().getComponent<engine::ui::Panel>()->depth));
        // These are screen names on the entry itself, not button destinations, so they are read
        // with Screen and not with Key. A missing one leaves the handle null.
        roundEnd->_OnboardingEndScreen = Screen(Text(built.entry, "next"));
        roundEnd->QuickPlayChallengeScreen = Screen(Text(built.entry, "challenge"));
        roundEnd->LeaderBoardScreen = Screen(Text(built.entry, "leaderboard"));
        roundEnd->_RoomManager = room;
      } else if (auto topics = engine::handleCast<PlayByTopicScreen>(built.screen)) {
        LayOutPlayByTopic(*topics, Depth(built), Key(built, "back"), Key(built, "play"), room);
      } else if (auto decks = engine::handleCast<DeckSelectionScreen>(built.screen)) {
        LayOutDeckSelection(*decks, Depth(built), room);
        // This state's screen is registered in code, while the others come from the document's
        // "stateScreens" section. It is added inside the loop, so it stands in the room's list
        // ahead of the entries from that section.
        if (room) room->_GameStateScreenMap.push_back({{SFSGameState::ROUND_DECK_SELECTION}, decks, RoundMode::None});
      } else if (auto quit = engine::handleCast<PauseMenuScreen>(built.screen)) {
        WireQuit(*quit, built, room);
        hub._QuitScreen = quit;
      } else if (auto notices = engine::handleCast<NotificationManager>(built.screen)) {
        WireNotification(*notices, built);
        hub._NotificationManager = notices;
      } else if (auto online = engine::handleCast<PlayOnlineLobbyScreen>(built.screen)) {
        WireOnlineLobby(*online, built, room);
      } else if (auto friends = engine::handleCast<PlayFriendsLobbyScreen>(built.screen)) {
        WireFriendsLobby(*friends, built, room);
      } else if (auto scores = engine::handleCast<RoundScoreScreen>(built.screen)) {
        LayOutRoundScore(*scores, built.entry, Depth(built), room);
      } else if (auto end = engine::handleCast<GameEndScreen>(built.screen)) {
        LayOutGameEnd(*end, built.entry, Depth(built), room);
        end->_NextKey = Key(built, "next");
        end->_HomeKey = Key(built, "home");
        // The name has to lead to a round end screen: the cast turns a screen of another class
        // into null, and that case is not logged.
        end->_RoundEndScreen = engine::handleCast<RoundEndScreen>(Screen(Text(built.entry, "rewards")));
      } else if (auto over = engine::handleCast<GameOverScreen>(built.screen)) {
        LayOutGameOver(*over, built.entry, Depth(built), room);
        over->_ContinueKey = Key(built, "again");
        over->_HomeKey = Key(built, "home");
      } else if (auto result = engine::handleCast<GameResultScreen>(built.screen)) {
        LayOutGameResult(*result, Depth(built));
        // Only the button's object is wanted, so the destination Key found is dropped. The test
        // keeps a missing button from being dereferenced.
        if (ButtonScreenMap next = Key(built, "next"); next.Button) result->NextButton = engine::handleOf(next.Button->gameObject());
      } else if (auto highlights = engine::handleCast<HighlightsScreen>(built.screen)) {
        LayOutHighlights(*highlights, built.entry, Depth(built), room);
        highlights->_ReplayKey = Key(built, "replay");
        highlights->_HomeKey = Key(built, "home");
        if (highlights->_ReplayKey.Button)
          highlights->_ReplayButtonLabel = highlights->_ReplayKey.Button->gameObject().getComponentInChildren<engine::ui::Label>(true);
      } else if (auto shop = engine::handleCast<ShopScreen>(built.screen)) {
        LayOutShop(*shop, Depth(built), Key(built, "back"), built.entry, Profiles(room));
      } else if (auto board = engine::handleCast<LeaderboardScreen>(built.screen)) {
        LayOutLeaderboard(*board, Depth(built), Key(built, "home"), Key(built, "replay"), Label(built, "ResetTime"), Profiles(room), room);
      } else if (auto settings = engine::handleCast<SettingsScreenScript>(built.screen)) {
        LayOutSettings(*settings, Depth(built), Key(built, "back"));
      } else if (auto profile = engine::handleCast<UIEditProfile>(built.screen)) {
        LayOutEditProfile(*profile, Depth(built), Key(built, "back"), Key(built, "save"), Profiles(room));
      } else if (auto rateUs = engine::handleCast<RateUsPopUpScreen>(built.screen)) {
        LayOutRateUs(*rateUs, Key(built, "rate"), Key(built, "back"));
      } else if (auto invite = built.screen->gameObject().getComponent<UiInvitePopUp>()) {
        LayOutInvitePopUp(*invite, Depth(built), built.entry, Profiles(room));
      } else if (auto challenger = engine::handleCast<AsyncChallengerScreen>(built.screen)) {
        WireChallenger(*challenger, built);
      } else if (auto challenged = engine::handleCast<AsyncChallengedScreen>(built.screen)) {
        WireChallenged(*challenged, built, room);
      } else if (auto challengeEnd = engine::handleCast<ChallengeEndScreen>(built.screen)) {
        WireChallengeEnd(*challengeEnd, built, room);
      } else if (auto cards = engine::handleCast<QuestionCardScreen>(built.screen)) {
        WireQuestionCards(*cards, built);
      }
    }
    EachObject(document_, "pauseMenu", [&](const JsonObjectPtr& entry) {
      auto type = Named(kHeaderTypes, Text(entry, "type"));
      auto mode = Named(kModes, Text(entry, "mode"));
      // Both names are looked up before either is tested, so an entry with two wrong names logs
      // both in one run. Such an entry is left out; one with an unknown screen is kept with a null
      // handle.
      if (type && mode) hub._PauseMenuMapping.push_back({*type, Screen(Text(entry, "screen")), *mode});
    });
    // Which screen a return to a running game brings up for the room's state.
    EachObject(document_, "stateScreens", [&](const JsonObjectPtr& entry) {
      auto mode = Named(kModes, Text(entry, "mode"));
      Handle<GenericScreen> screen = Screen(Text(entry, "screen"));
      const JsonValue* list = entry->find("states");
      // A missing room ends here too and logs the same message, so this line in the log does not
      // by itself prove a fault in the document.
      if (!room || !mode || !screen || !list || !list->isArray()) return Complain("a state screen entry does not read");
      GameStateScreenMap map{{}, screen, *mode};
      // States are written as whole numbers and cast to the enum unchecked against its values.
      // Anything that is not a whole number is passed over quietly, and the entry is added with
      // the states that remain.
      for (const JsonValue& state : *list->array())
        if (state.isInteger()) map.GameStates.push_back(SFSGameState(static_cast<int>(state.asInteger())));
      room->_GameStateScreenMap.push_back(std::move(map));
    });
    WireAnalytics(room);
    // These links wait until the loop is over because they read hub fields that the loop fills in
    // document order. Inside it, a notification screen listed before the quit screen would have
    // received a null handle.
    if (hub._NotificationManager) hub._NotificationManager->InGameQuitScreen = hub._QuitScreen;
    if (auto inRound = engine::handleCast<InGameScreen>(hub.InGamePanel)) {
      inRound->_RoundEndScreen = hub._RoundEndScreen;
      inRound->_InGameQuitScreen = hub._QuitScreen;
      if (hub._QuitScreen) hub._QuitScreen->_InGameScreen = inRound;
    }
  }

 private:
  // The screens the analytics manager tells apart, those it leaves unreported and the names it
  // reports screens under by round mode.
  void WireAnalytics(const Handle<RoomDataManager>& room) const {
    const JsonValue* section = document_ ? document_->find("analytics") : nullptr;
    // The analytics manager is expected on the room manager's own object. If the section, the room
    // or the component is absent, the method leaves quietly and the analytics fields keep what
    // they had.
    Handle<BKR_AnalyticsEventManager> analytics = room ? room->gameObject().getComponent<BKR_AnalyticsEventManager>() : nullptr;
    if (!section || !section->isObject() || !analytics) return;
    const JsonObjectPtr entry = section->object();
    analytics->_FriendsLobbyScreen = Screen(Text(entry, "friendsLobby"));
    analytics->_RoundEndScreen = Screen(Text(entry, "roundEnd"));
    analytics->_GameEndScreen = Screen(Text(entry, "gameEnd"));
    // A value that is not a string is skipped without a word, and an unknown screen name is logged
    // by Screen and skipped, so no null handle gets into the ignored list.
    if (const JsonValue* ignored = entry->find("ignored"); ignored && ignored->isArray())
      for (const JsonValue& name : *ignored->array())
        if (Handle<GenericScreen> screen = name.isString() ? Screen(std::string(name.asString())) : nullptr)
          analytics->_IgnoredAnalyticScreens.push_back(screen);
    EachObject(entry, "names", [&](const JsonObjectPtr& named) {
      auto mode = Named(kModes, Text(named, "mode"));
      Handle<GenericScreen> screen = Screen(Text(named, "screen"));
      if (!mode || !screen || Text(named, "name").empty()) return Complain("an analytics name entry does not read");
      analytics->_AnalticalScreenNameMap.push_back({Text(named, "name"), screen, *mode});
    });
  }

  // The button of a key that leads nowhere of its own (a share key).
  Handle<engine::ui::Button> Tap(const Built& built, const std::string& key) const { return Key(built, key).Button; }

  // The screen's labels, each the document's text of that name.
  template <class S>
  void Labels(S& screen, const Built& built,
              std::initializer_list<std::pair<Handle<engine::ui::Label> S::*, const char*>> names) const {
    // Each pair joins a member pointer to a text's name, so one loop serves any screen class. A
    // text the document lacks is logged by Label and leaves null in the field.
    for (const auto& [field, name] : names) screen.*field = Label(built, name);
  }

  void WireChallenger(AsyncChallengerScreen& screen, const Built& built) const {
    screen._ReplayKey = Key(built, "replay");
    screen._HomeKey = Key(built, "home");
    // These two keys are optional, so their presence is tested first; Key would log a missing
    // button as an error. The keys fetched without a test are expected in each challenger entry.
    if (built.buttons.contains("questionCard")) screen._QuestionCardKey = Key(built, "questionCard");
    if (built.buttons.contains("review")) screen._ReviewKey = Key(built, "review");
    screen._ChallengeKey = Key(built, "challenge");
    screen._ChallengeCardButton = Tap(built, "challengeCard");
    using S = AsyncChallengerScreen;
    Labels(screen, built, {{&S::_DeckLabel, "Deck"}, {&S::_ScoreLabel, "Score"}, {&S::_QuestionsLabel, "Questions"}});
    screen._Profile = PhotoCard(built.screen->gameObject(), built.entry, Depth(built) + 3);
    screen._MainBackground = Backdrop(built);
    screen._BackgroundCubes = Cubes(built.screen->gameObject(), Depth(built));
    const std::string bricks = Text(built.entry, "bricks");
    // Works because BuildScreen puts the button component on the same object as its face sprite. A
    // null button gives a null sprite, which the uses below test for.
    auto face = [](const Handle<engine::ui::Button>& button) {
      return button ? button->gameObject().getComponent<engine::ui::Sprite>() : nullptr;
    };
    screen._CardBackground = face(screen._ChallengeCardButton);
    if (screen._CardBackground) screen._CardBricks = Bricks(*screen._CardBackground, bricks, Depth(built) + 2);
    // The question cards' key is a small light card of its own: the round's deck over its caption.
    if (screen._QuestionCardKey.Button) {
      GameObject& tile = screen._QuestionCardKey.Button->gameObject();
      screen._QuestionCardBackground = face(screen._QuestionCardKey.Button);
      // BuildScreen names a button's caption object "Label". It is moved 24 below the centre to
      // make room for the deck's name 24 above it; with the name changed in one place only, the
      // two texts would overlap.
      for (engine::Transform* child : tile.transform().children())
        if (child->gameObject().name() == "Label") child->setLocalPosition({0, -24, 0});
      screen._QuestionCardDeckLabel = layout::Text(tile, "Deck", "", 30, 380, 0, 24, Depth(built) + 3);
    }

    // The panel the Challenge key opens: the shareable card, its share keys and the close keys.
    auto panel = screens_.find(Text(FindButton(built, "challenge"), "to"));
    // FindButton gives an empty object for a missing button, so that case ends here as well.
    // Returning now leaves the share keys, the close keys, the shareable card and the dark ink
    // unset, while the screen's own keys and labels above are already wired.
    if (panel == screens_.end()) return Complain("the challenger's Challenge key opens no panel");
    // From here on two records are in play: the widgets come from the panel's entry, but the
    // handles go into the challenger screen, which therefore also handles the panel's keys.
    const Built& opened = panel->second;
    screen._WhatsAppButton = Tap(opened, "whatsapp");
    screen._ShareButton = Tap(opened, "share");
    screen._CloseButton = Tap(opened, "close");
    screen._ChallengeBackground = Backdrop(opened);
    if (screen._ChallengeBackground) {
      // A tap on the panel's background closes it as its close key does.
      GameObject& background = screen._ChallengeBackground->gameObject();
      background.addComponent<engine::BoxCollider>();
      screen._ChallengeBackground->autoResizeBoxCollider = true;
      screen._ChallengeBackground->setSize(screen._ChallengeBackground->width(), screen._ChallengeBackground->height());
      screen._CloseBackground = background.addComponent<engine::ui::Button>();
    }
    screen._ShareableCard = opened.card;
    Labels(screen, opened, {{&S::_ShareDeckLabel, "CardDeck"}, {&S::_ShareScoreLabel, "CardScore"},
                            {&S::_ShareQuestionsLabel, "CardQuestions"}, {&S::_ChallengerNameLabel, "CardBeat"}});
    // The cards are light, the question cards' key too: their texts take a dark ink, which quick
    // play's colours replace.
    if (std::optional<engine::Color> ink = vintor::Util::ParseHtmlColor("#" + Text(built.entry, "cardInk"))) {
      for (const Handle<engine::ui::Label>& label : {screen._DeckLabel, screen._ScoreLabel, screen._QuestionsLabel, screen._ShareDeckLabel,
                                                     screen._ShareScoreLabel, screen._ShareQuestionsLabel, screen._ChallengerNameLabel})
        if (label) label->setColor(*ink);
      // Takes in the key's caption and the deck name added above, so it must run after that label
      // has been made.
      if (screen._QuestionCardKey.Button)
        for (const Handle<engine::ui::Label>& label :
             screen._QuestionCardKey.Button->gameObject().getComponentsInChildren<engine::ui::Label>(true))
          label->setColor(*ink);
    }
    const JsonValue* card = opened.entry->find("card");
    if (!opened.card || !card || !card->isObject()) return;
    const int depth = Depth(opened);
    screen._ShareCardBackground = opened.card->getComponent<engine::ui::Sprite>();
    // The bricks share the card face's layer, and the photo and logo go one higher together with
    // the card's texts. An empty pattern name gives no bricks.
    screen._ShareCardBricks = Bricks(*screen._ShareCardBackground, bricks, depth + 4);
    screen._ShareProfile = PhotoCard(*opened.card, card->object(), depth + 5);
    if (const JsonValue* logo = card->object()->find("logo"); logo && logo->isObject()) {
      const auto size = Pair(logo->object(), "size").value_or(std::pair{260, 100});
      const engine::Vector3 at = At(logo->object());
      screen._LogoOverlay = engine::handleOf(
          layout::Picture(*opened.card, "Logo", "bkr_logo", size.first, size.second, at.x, at.y, depth + 5)->gameObject());
      screen._LogoOverlay->setActive(false);
    }
  }

  // The entry of the screen's button of that key; an empty entry when there is none.
  static JsonObjectPtr FindButton(const Built& built, const std::string& key) {
    // Starts from an empty object instead of null, so callers can read a field from the result
    // without a test. If several buttons share the key, the last one is returned.
    JsonObjectPtr found = vintor::JsonObject::make();
    EachObject(built.entry, "buttons", [&](const JsonObjectPtr& entry) {
      if (Text(entry, "key") == key) found = entry;
    });
    return found;
  }

  // The screen's backdrop picture, when its entry names one.
  static Handle<engine::ui::Sprite> Backdrop(const Built& built) {
    // Finds the picture by the object name that BuildScreen gives it; a rename there has to be
    // repeated here. Without a backdrop in the entry the result is null.
    for (engine::Transform* child : built.screen->transform().children())
      if (child->gameObject().name() == "Backdrop") return child->gameObject().getComponent<engine::ui::Sprite>();
    return nullptr;
  }

  // The backdrop's cubes: a square turned on its corner, painted by the round mode.
  static Handle<engine::ui::Sprite> Cubes(GameObject& screen, int depth) {
    // Turned by 45 degrees, the 560 square measures about 792 from corner to corner, so on the
    // 720-wide backdrop its left and right corners pass the edges by some 36 each.
    Handle<engine::ui::Sprite> cubes = layout::Picture(screen, "Cubes", "bkr_tint", 560, 560, 0, 40, depth);
    cubes->type = engine::ui::Sprite::Type::Simple;
    cubes->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 45}));
    cubes->setColor({0.17f, 0.09f, 0.34f, 0.5f});
    return cubes;
  }

  // A brick pattern over the card's face, tiled to its size; none without a pattern.
  static Handle<engine::ui::Sprite> Bricks(engine::ui::Sprite& face, const std::string& sprite, int depth) {
    if (sprite.empty()) return nullptr;
    Handle<engine::ui::Sprite> bricks =
        layout::Picture(face.gameObject(), "Bricks", sprite, face.width() - 24, face.height() - 24, 0, 0, depth);
    bricks->type = engine::ui::Sprite::Type::Tiled;
    bricks->setColor({0, 0, 0, 0.1f});
    return bricks;
  }

  // The entry's "player" card under `parent`: its photo only, "photo" wide at "at".
  static Handle<Profile> PhotoCard(GameObject& parent, const JsonObjectPtr& entry, int depth) {
    const JsonValue* value = entry->find("player");
    // An entry without "player" has no photo card, and the null result is stored as it is. When
    // there is one, only the picture is set and the profile's other fields stay empty.
    if (!value || !value->isObject()) return nullptr;
    const JsonObjectPtr spec = value->object();
    const engine::Vector3 at = At(spec);
    Handle<GameObject> object = GameObject::create("Player", parent);
    Handle<Profile> card = object->addComponent<Profile>();
    card->_Picture = layout::Texture(*object, "Photo", Number(spec, "photo", 80), at.x, at.y, depth);
    return card;
  }

  void WireChallenged(AsyncChallengedScreen& screen, const Built& built, const Handle<RoomDataManager>& room) const {
    screen._AcceptKey = Key(built, "accept");
    screen._BackKey = Key(built, "back");
    using S = AsyncChallengedScreen;
    Labels(screen, built, {{&S::_ChallengeLabel, "Challenge"}, {&S::_DeckNameLabel, "Deck"}, {&S::_ScoreToBeatLabel, "ScoreToBeat"}});
    screen._RoomManager = room;
    screen._CharacterParent = GameObject::create("Character", built.screen->gameObject());
    screen._CharacterParent->transform().setLocalPosition(At(built.entry, "character"));
    // Four above the screen's depth puts the character over the texts and button captions, which
    // stand at three.
    screen.CharacterDepth = Depth(built) + 4;
  }

  void WireChallengeEnd(ChallengeEndScreen& screen, const Built& built, const Handle<RoomDataManager>& room) const {
    screen._NewChallengeKey = Key(built, "newChallenge");
    screen._HomeKey = Key(built, "home");
    screen._WhatsAppButton = Tap(built, "whatsapp");
    screen._ShareButton = Tap(built, "share");
    // The loop pairs each colour field with its key in the entry. A colour that does not read is
    // not logged and leaves the default that the screen class gives the field.
    for (auto [field, key] : {std::pair{&ChallengeEndScreen::_WinColor, "winColour"}, std::pair{&ChallengeEndScreen::_LostColor, "lostColour"}})
      if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + Text(built.entry, key))) screen.*field = *colour;
    screen._ResultTitle = Label(built, "Title");
    screen._ResultMessage = Label(built, "Message");
    screen._ProfileManager = Profiles(room);
    GameObject& root = built.screen->gameObject();
    const int depth = Depth(built);
    Handle<GameObject> sets = layout::Child(root, "CardSets", 0, 0);
    screen._ProfileSetManager = sets->addComponent<ProfileSetManager>();
    results::CardSets(*screen._ProfileSetManager, depth + 3);

    const engine::Vector3 overlayAt = At(built.entry, "overlayAt");
    // Makes an inactive group with a centred badge. The handle is the group's, so showing or
    // hiding it takes along anything else placed under it.
    auto overlay = [&](GameObject& parent, const char* name, const char* sprite, engine::Vector3 at, int size) {
      Handle<GameObject> group = layout::Child(parent, name, at.x, at.y);
      layout::Picture(*group, "Badge", sprite, size, size, 0, 0, depth + 1)->type = engine::ui::Sprite::Type::Simple;
      group->setActive(false);
      return group;
    };
    screen._WinOverlay = overlay(root, "WinOverlay", "bkr_result_win", overlayAt, 220);
    screen._LoseOverlay = overlay(root, "LoseOverlay", "bkr_result_lose", overlayAt, 220);
    // The cards sit 60 below the badges' point: with "overlayAt" at a height of 200 they stand at
    // 140. Moving the overlay in the document moves the cards too.
    screen._CardContainer = layout::Child(root, "Cards", overlayAt.x, overlayAt.y - 60);
    const engine::Vector3 resultAt = At(built.entry, "resultAt");
    screen._Result = ResultPanel(*layout::Child(root, "Result", resultAt.x, resultAt.y), depth + 1);

    // The shareable card, off the screen: captured itself, never seen in place.
    const engine::Vector3 shareAt = At(built.entry, "shareAt");
    // Everything below is placed relative to this object, so "shareAt" shifts the whole card and
    // the inner positions need no change.
    Handle<GameObject> card = layout::Child(root, "ShareCard", shareAt.x, shareAt.y);
    screen._ShareableCard = card;
    screen._ShareBackground = layout::Picture(*card, "Background", "bkr_tint", 600, 800, 0, 0, depth + 1);
    screen._ShareBackground->type = engine::ui::Sprite::Type::Simple;
    screen._ShareLightRays = layout::Picture(*card, "LightRays", "bkr_rays", 600, 600, 0, 100, depth + 1);
    screen._ShareLightRays->type = engine::ui::Sprite::Type::Simple;
    layout::Picture(*card, "Logo", "bkr_logo", 260, 100, 0, 330, depth + 2);
    screen._ShareTitle = layout::Text(*card, "Title", "", 60, 560, 0, 240, depth + 3);
    screen._ShareMessage = layout::Text(*card, "Message", "", 32, 560, 0, 180, depth + 3);
    screen._DeckName = layout::Text(*card, "Deck", "", 34, 560, 0, -360, depth + 3);
    screen._ShareCardContainer = layout::Child(*card, "Cards", 0, 20);
    screen._ShareResult = ResultPanel(*layout::Child(*card, "Result", 0, -180), depth + 2);
    // The clear sprite repeats the background's 600 by 800 at the same centre. Resizing one
    // without the other would leave the bounds and the visible card apart.
    Handle<engine::ui::Sprite> bounds = layout::Picture(*card, "ShareObj", "bkr_tint", 600, 800, 0, 0, depth + 1);
    bounds->setColor({1, 1, 1, 0});
  }

  // My card and the challenger's side by side, each on its half of the challenge background,
  // with its name, score and correct answers; the challenger's name on a tag of its own.
  static ChallengeResultPanel ResultPanel(GameObject& parent, int depth) {
    ChallengeResultPanel panel;
    panel.Background = layout::Picture(parent, "Background", "bkr_button_ok", 600, 320, 0, 0, depth);
    // At 270 wide and centred on -150 and 150, the halves cover -285 to -15 and 15 to 285: a gap
    // of 30 between them and 15 to the edge of the 600-wide background. The names and scores below
    // reuse the same two centres.
    panel.LeftBackground = layout::Picture(parent, "Left", "bkr_button_ok", 270, 290, -150, 0, depth + 1);
    panel.RightBackground = layout::Picture(parent, "Right", "bkr_button_ok", 270, 290, 150, 0, depth + 1);
    panel.ChallengerBackground = layout::Picture(parent, "TheirTag", "bkr_button_ok", 230, 50, 150, 20, depth + 2);
    // The tuple holds a pointer to the panel's field, so the loop writes both profiles into the
    // panel itself. The holder objects stay at the origin and the photo is offset instead, by the
    // same x as its half.
    for (auto [card, x, name] : {std::tuple{&panel.MyCard, -150.f, "Mine"}, std::tuple{&panel.ChallengerCard, 150.f, "Theirs"}}) {
      Handle<GameObject> object = layout::Child(parent, name, 0, 0);
      *card = object->addComponent<Profile>();
      (*card)->_Picture = layout::Texture(*object, "Photo", 90, x, 90, depth + 3);
    }
    panel.MyName = layout::Text(parent, "MyName", "", 30, 220, -150, 20, depth + 3);
    panel.MyScore = layout::Text(parent, "MyScore", "", 56, 240, -150, -45, depth + 3);
    panel.MyCorrect = layout::Text(parent, "MyCorrect", "", 28, 240, -150, -110, depth + 3);
    panel.ChallengerName = layout::Text(parent, "TheirName", "", 30, 220, 150, 20, depth + 3);
    panel.ChallengerScore = layout::Text(parent, "TheirScore", "", 56, 240, 150, -45, depth + 3);
    panel.ChallengerCorrect = layout::Text(parent, "TheirCorrect", "", 28, 240, 150, -110, depth + 3);
    return panel;
  }

  void WireQuestionCards(QuestionCardScreen& screen, const Built& built) const {
    screen._ContinueKey = Key(built, "continue");
    screen._HomeKey = Key(built, "home");
    screen._BackKey = Key(built, "back");
    screen._WhatsAppButton = Tap(built, "whatsapp");
    screen._ShareButton = Tap(built, "share");
    screen._DownloadButton = Tap(built, "download");
    screen._NextButton = Tap(built, "next");
    screen._PreviousButton = Tap(built, "previous");
    // Both fields refer to the same card object. If the entry has no "card" they are null, and the
    // block below, which builds on the card, is skipped.
    screen._QuestionCard = built.card;
    screen._QuestionArea = built.card;
    using S = QuestionCardScreen;
    Labels(screen, built, {{&S::_DeckName, "CardDeck"}, {&S::_PageNumber, "Page"}, {&S::_PageType, "CardType"}, {&S::_CardId, "CardId"}});
    const int depth = Depth(built);
    // Rows go above the card's texts, which BuildScreen puts at five, and above the border and the
    // type line made below at the same level.
    screen._RowDepth = depth + 6;
    screen._MainBackground = Backdrop(built);
    screen._BackgroundCubes = Cubes(built.screen->gameObject(), depth);
    if (built.card) {
      screen._Table = GameObject::create("Table", *built.card);
      screen._Table->transform().setLocalPosition({0, 120, 0});
      engine::ui::Sprite& card = *built.card->getComponent<engine::ui::Sprite>();
      screen._CardBackground = engine::handleOf(card);
      screen._CardBorder = layout::Picture(*built.card, "Border", "bkr_deck_ring", card.width() - 8, card.height() - 8, 0, 0, depth + 5);
      // The line hangs 90 below the card's top edge. For a card 320 high that is 320 / 2 - 90 = 70
      // above its centre, and a card 520 wide gets a line of 440.
      screen._CardTypeSprite = layout::Picture(*built.card, "TypeLine", "bkr_tint", card.width() - 80, 6, 0, float(card.height()) / 2 - 90, depth + 5);
      // The card id stands on a light tag, where its dark ink reads on every card colour.
      if (screen._CardId) {
        // The tag is placed from the label's present position, one layer beneath the text. It does
        // not follow the label if that is moved afterwards.
        const engine::Vector3 at = screen._CardId->transform().localPosition();
        layout::Picture(*built.card, "IdTag", "bkr_button_ok", 120, 48, at.x, at.y, depth + 4);
      }
    }
    screen._Dots = GameObject::create("Dots", built.screen->gameObject());
    // The entry's own "at" is the fallback, which "dotsAt" replaces when it reads as a pair. With
    // neither, the dots sit at the screen's centre.
    screen._Dots->transform().setLocalPosition(At(built.entry));
    if (auto dots = Pair(built.entry, "dotsAt"))
      screen._Dots->transform().setLocalPosition({static_cast<float>(dots->first), static_cast<float>(dots->second), 0});
    screen._DotSprite = Text(built.entry, "dot");
    screen._DotSelectedSprite = Text(built.entry, "dotSelected");
    // Twenty above the screen's depth clears all that this method places, the card's rows at six
    // included, so the settings cover the cards when opened.
    LayOutQuestionSettings(built.screen->gameObject(), depth + 20);
  }

  // The question settings panel, closed over the cards: a row per question level with its
  // decrement and increment keys, Reset and Back.
  static void LayOutQuestionSettings(GameObject& screen, int depth) {
    Handle<GameObject> panel = GameObject::create("QuestionSettings", screen);
    panel->setActive(false);
    Handle<QuestionSettingsScreen> settings = panel->addComponent<QuestionSettingsScreen>();
    layout::Picture(*panel, "Panel", "bkr_panel", 560, 560, 0, 40, depth);
    constexpr std::array<const char*, 3> kLevels{"Easy", "Medium", "Hard"};
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
      // The three rows stand at 220, 120 and 20, above Reset at -110. The panel reaches from -240
      // to 320, so a fourth row at -80 would still be inside it but run into Reset.
      const float y = 220 - 100 * float(i);
      Handle<GameObject> row = layout::Child(*panel, kLevels[i], 0, y);
      layout::Text(*row, "Label", kLevels[i], 34, 240, 0, 0, depth + 2);
      layout::Key(*row, "Decrement", "bkr_button_alt", 80, 70, -200, 0, depth + 1, "-");
      layout::Key(*row, "Increment", "bkr_button_alt", 80, 70, 200, 0, depth + 1, "+");
    }
    // Only Reset and Back are handed to the settings component. The rows and their keys are
    // identified by object names alone, so check how the component finds them before renaming any.
    settings->_Reset = layout::Key(*panel, "Reset", "bkr_button", 300, 90, 0, -110, depth + 1, "Reset");
    settings->_Back = layout::Key(*panel, "Back", "bkr_back", 70, 70, 240, 280, depth + 1);
  }

  void WireHome(HomeScreen& home, const Built& built, const Handle<RoomDataManager>& room) const {
    home._HomeBackKey = Key(built, "back");
    home._QuickPlayKey = Key(built, "quickPlay");
    home._PlayOnlineKey = Key(built, "playOnline");
    home._PartyModeKey = Key(built, "partyMode");
    // A copy of the records, but their handles still refer to the widgets BuildScreen made, the
    // same ones the keys above use.
    home._ModeButtonMap = built.modes;
    home._EditProfileKey = Key(built, "profile");
    home._SettingsKey = Key(built, "settings");
    home._LeaderboardKey = Key(built, "leaderboard");
    home._ShopKey = Key(built, "shop");
    home._RoomManager = room;
    home._ProfileManager = Profiles(room);
    // The logo picture is moved under a skeletal figure so that it follows the "logo" bone.
    // Without a picture of that name the home screen has no logo animation, and nothing is logged.
    if (auto logo = built.pictures.find("Logo"); logo != built.pictures.end()) home._Logo = Figure(*logo->second, kLogoSkeleton, "logo");
    if (const JsonValue* player = built.entry->find("player"); player && player->isObject()) {
      Handle<GameObject> card = GameObject::create("Player", built.screen->gameObject());
      card->transform().setLocalPosition(At(player->object()));
      // The 400 by 120 is used for the card's back when the entry gives no "cardSize". The
      // position comes from the entry's "at" on the holder object, so the parts inside are laid
      // out around it.
      home._Profile = PlayerCard(*card, player->object(), {400, 120}, Depth(built));
    }
    home._CoinsCount = Label(built, "Coins");
    home._GemsCount = Label(built, "Gems");
    home._RevealCount = Label(built, "Reveals");
    home._LevelNameLbl = Label(built, "LevelName");
    home._LevelNumLbl = Label(built, "LevelNum");
    if (auto fill = built.pictures.find("XPFill"); fill != built.pictures.end()) {
      home._XPRangeFill = fill->second;
      // The bar is made like any other picture and becomes a horizontal filled one here, as the
      // fill amount is meant for that type. It starts empty.
      home._XPRangeFill->type = engine::ui::Sprite::Type::Filled;
      home._XPRangeFill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
      home._XPRangeFill->setFillAmount(0);
    }
  }

  void WireQuickPlay(QuickPlayScreen& quick, const Built& built) const {
    quick._BackKey = Key(built, "back");
    quick._PlayKey = Key(built, "play");
    const JsonValue* list = built.entry->find("decks");
    const JsonObjectPtr decks = list && list->isObject() ? list->object() : nullptr;
    // The keys are wired before this test, so the screen can still be left without a deck list.
    // The parent and the template then stay null, and OnBKRDecks returns before it makes any
    // button.
    if (!decks) return Complain(built.screen->gameObject().name() + " has no deck list");
    GameObject& screen = built.screen->gameObject();
    quick._DeckItemParent = GameObject::create("Decks", screen);
    quick._DeckItemParent->transform().setLocalPosition(At(decks));
    // The template waits inactive beside the list; each deck gets a copy.
    Handle<GameObject> deck = GameObject::create("DeckTemplate", screen);
    // Inactive, so the template itself is not seen among the decks; QuickPlayScreen activates each
    // copy it makes. Whatever is set on the template here, sizes and depths included, is what the
    // copies start from.
    deck->setActive(false);
    const int depth = int(screen.getComponent<engine::ui::Panel>()->depth);
    const auto size = Pair(decks, "size").value_or(std::pair{420, 56});
    Handle<DeckButton> button = deck->addComponent<DeckButton>();
    button->m_Button = deck;
    deck->addComponent<engine::BoxCollider>()->size = {static_cast<float>(size.first), static_cast<float>(DeckButton::kOneLineHeight), 1};
    deck->addComponent<engine::ui::Button>();
    // Four layers over the screen's depth: the shadow, set 6 lower so that it shows beneath the
    // face, then the face, the selected look and the name on top. The selected look starts hidden.
    button->ColorButtonShadow = Picture("Shadow", *deck, Text(decks, "shadow"), size, {0, -6, 0}, depth + 1, true);
    button->ColorButton = Picture("Face", *deck, Text(decks, "sprite"), size, {}, depth + 2, true);
    button->ColorButtonSelectedState = Picture("Selected", *deck, Text(decks, "selected"), size, {}, depth + 3, true);
    button->ColorButtonSelectedState->gameObject().setActive(false);
    button->DeckName = GameObject::create("Name", *deck)->addComponent<engine::ui::Label>();
    button->DeckName->setFontSize(Number(decks, "nameSize", 20));
    button->DeckName->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    // The name is 60 narrower than the button, 30 on either side: 360 on the default width of 420.
    // With its width fixed, a long name grows in height, and QuickPlayScreen spaces two-line names
    // further apart.
    button->DeckName->setSize(size.first - 60, button->DeckName->fontSize());
    button->DeckName->alignment = engine::ui::Label::Alignment::Center;
    button->DeckName->setDepth(depth + 4);
    quick._DeckTemplate = button;
  }

  void WireParty(PartyModeScreen& party, const Built& built, const Handle<RoomDataManager>& room) const {
    party._BackKey = Key(built, "back");
    party._JoinKey = Key(built, "join");
    party._CreateKey = Key(built, "create");
    party._RoomManager = room;
    party._WrongCode = Label(built, "WrongCode");
    party._PlayerCount = Label(built, "PlayerCount");
    // The field takes the title's object and not its label, hence the test before the handle is
    // made.
    if (Handle<engine::ui::Label> title = Label(built, "Title")) party.HeaderTitle = engine::handleOf(title->gameObject());
    auto field = built.pictures.find("Code");
    // The code field starts out as an ordinary picture named "Code", which the lines below turn
    // into an input. Without it the keys and labels are still wired, but the screen has no input.
    if (field == built.pictures.end()) return Complain(built.screen->gameObject().name() + " has no code field");
    GameObject& back = field->second->gameObject();
    back.addComponent<engine::BoxCollider>();
    field->second->autoResizeBoxCollider = true;
    field->second->setSize(field->second->width(), field->second->height());
    Handle<engine::ui::InputField> input = back.addComponent<engine::ui::InputField>();
    input->label = GameObject::create("Text", back)->addComponent<engine::ui::Label>();
    input->label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
    input->label->setFontSize(48);
    input->label->setDepth(field->second->depth() + 1);
    // Tied to the room's own constant, so the field follows if the length of a room code changes.
    input->characterLimit = CreatedRoom::ROOM_CODE_LENGTH;
    input->setDefaultText(Text(built.entry, "codeHint"));
    party._CodeInput = input;
  }

  void WireQuit(PauseMenuScreen& quit, const Built& built, const Handle<RoomDataManager>& room) const {
    // Despite their names, the two fields are told apart by the document's keys: the first is the
    // "yes" button and the second the "no" button.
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
      // The flag records whether the entry has a "nonAdmin" object, and the last two texts come
      // from it. Without one the flag is false and both texts are empty, so the flag, not the
      // empty text, says whether a separate wording exists.
      quit._PauseMenuMessages.push_back({*type, Text(entry, "header"), Text(entry, "message"), *mode, nonAdmin != nullptr,
                                         nonAdmin ? Text(nonAdmin, "header") : "", nonAdmin ? Text(nonAdmin, "message") : ""});
    });
  }

  void WireNotification(NotificationManager& notices, const Built& built) const {
    notices._Header = Label(built, "Header");
    notices._Message = Label(built, "Message");
    if (auto back = built.pictures.find("Back"); back != built.pictures.end()) notices._BGSprite = back->second;
    // Read from the map directly instead of through Key, since this button needs no destination
    // and its absence is not reported. Its face sprite sits on the same object, so it can be
    // fetched from the button.
    if (auto ok = built.buttons.find("ok"); ok != built.buttons.end()) {
      notices._OkayButton = ok->second;
      notices._ButtonSprite = ok->second->gameObject().getComponent<engine::ui::Sprite>();
    }
    // Hidden by its alpha: the hub's alerts raise it, its object stays active.
    notices.gameObject().getComponent<engine::ui::Panel>()->setAlpha(0);
    notices.gameObject().setActive(true);
  }

  // The picture as a skeletal figure's: a figure takes its place and the picture follows the
  // figure's `bone`.
  static Handle<engine::anim::SkeletonAnimation> Figure(engine::ui::Sprite& picture, const char* skeleton, const char* bone) {
    GameObject& object = picture.gameObject();
    // The figure is created beside the picture and takes over its position; the picture then moves
    // under it at zero. The picture so stays where the document put it, and moving the figure now
    // moves both.
    Handle<GameObject> figure = GameObject::create(object.name() + "Figure", object.transform().parent()->gameObject());
    figure->transform().setLocalPosition(object.transform().localPosition());
    object.transform().setParent(&figure->transform(), false);
    object.transform().setLocalPosition({0, 0, 0});
    Handle<engine::anim::SkeletonAnimation> animation = figure->addComponent<engine::anim::SkeletonAnimation>();
    engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(skeleton);
    if (!loaded) {
      Complain(std::string(skeleton) + ": " + loaded.error);
      // The animation is returned without data, and the picture gets no follower: it stays visible
      // and still at its place. The caller receives a handle that is not null, so that alone does
      // not show the skeleton was loaded.
      return animation;
    }
    animation->setSkeletonData(loaded.data);
    Handle<engine::anim::BoneFollower> follower = object.addComponent<engine::anim::BoneFollower>();
    follower->setSkeleton(animation);
    follower->setBone(bone);
    return animation;
  }

  // A player card on `card` from `spec`: its "card" back "cardSize" big, the photo ("photo"
  // wide at "photoAt") and a "Name" text ("size", "width") at "nameAt".
  static Handle<Profile> PlayerCard(GameObject& card, const JsonObjectPtr& spec, std::pair<int, int> size, int depth) {
    Picture("Back", card, Text(spec, "card"), Pair(spec, "cardSize").value_or(size), {}, depth + 1, true);
    Handle<Profile> profile = card.addComponent<Profile>();
    const engine::Vector3 photoAt = At(spec, "photoAt");
    profile->_Picture = layout::Texture(card, "Photo", Number(spec, "photo", 80), photoAt.x, photoAt.y, depth + 2);
    // Caption reads "size", "width" and "at" from the same entry, but "at" there is the place of
    // the whole card or list. The next line therefore replaces the position with "nameAt", and the
    // text is emptied until a player's name is set.
    profile->_NameLbl = Caption(LobbyRoster::kNameLabel, card, spec, depth + 3);
    profile->_NameLbl->transform().setLocalPosition(At(spec, "nameAt"));
    profile->_NameLbl->setText("");
    return profile;
  }

  // The entry's "players" grid, [x, y] with its "cells" [width, height] and "perLine", and
  // the player card the lobby copies per player.
  static void WireRoster(LobbyRoster& roster, const Built& built, int depth) {
    const JsonValue* value = built.entry->find("players");
    const JsonObjectPtr players = value && value->isObject() ? value->object() : nullptr;
    // The container and the template stay null on this path, which is why WireFriendsLobby tests
    // the container before it adds a collider.
    if (!players) return Complain(Text(built.entry, "name") + " has no \"players\"");
    Handle<GameObject> list = GameObject::create("Players", built.screen->gameObject());
    list->transform().setLocalPosition(At(players));
    roster._ProfileContainer = list->addComponent<engine::ui::Grid>();
    const auto cells = Pair(players, "cells").value_or(std::pair{200, 200});
    roster._ProfileContainer->cellWidth = float(cells.first);
    roster._ProfileContainer->cellHeight = float(cells.second);
    // With the default of 3, seven players make rows of three, three and one, in cells of 200 by
    // 200 unless "cells" says otherwise.
    roster._ProfileContainer->maxPerLine = Number(players, "perLine", 3);
    roster._ProfileContainer->pivot = engine::ui::Pivot::Top;
    roster._ProfileContainer->hideInactive = true;
    Handle<GameObject> card = GameObject::create("Card", built.screen->gameObject());
    card->setActive(false);
    // The same "players" object describes both the grid and the card, and the cell size serves as
    // the card's size when no "cardSize" is given. Cards then fill their cells edge to edge.
    PlayerCard(*card, players, cells, depth);
    roster._ProfileTemplate = card;
  }

  void WireOnlineLobby(PlayOnlineLobbyScreen& lobby, const Built& built, const Handle<RoomDataManager>& room) const {
    lobby._RoomManager = room;
    lobby._BackKey = Key(built, "back");
    lobby._FindingLabel = Label(built, "Finding");
    lobby._LoadingLabel = Label(built, "Loading");
    lobby._TotalPlayerLabel = Label(built, "Count");
    lobby._TotalPlayerString = Text(built.entry, "playersText");
    if (auto bar = built.pictures.find("Bar"); bar != built.pictures.end()) {
      lobby._TimerFill = bar->second;
      // The screen moves this bar through its fill amount, which goes with the filled type. A
      // lobby without a "Bar" picture still counts its wait and raises its alert, as the screen
      // tests the handle before using it.
      lobby._TimerFill->type = engine::ui::Sprite::Type::Filled;
      lobby._TimerFill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
    }
    if (auto gear = built.pictures.find("Searching"); gear != built.pictures.end()) lobby._FindIcon = engine::handleOf(gear->second->gameObject());
    WireRoster(lobby._Roster, built, Number(built.entry, "depth", kScreenDepth));
  }

  void WireFriendsLobby(PlayFriendsLobbyScreen& lobby, const Built& built, const Handle<RoomDataManager>& room) const {
    lobby._RoomManager = room;
    lobby._BackKey = Key(built, "back");
    lobby._CurrentDeckKey = Key(built, "deck");
    lobby._StartGameKey = Key(built, "start");
    if (lobby._CurrentDeckKey.Button)
      lobby._CurrentDeckLabel = lobby._CurrentDeckKey.Button->gameObject().getComponentInChildren<engine::ui::Label>();
    // Each pair holds a button key and the address of the field it fills. The map is searched
    // directly, so a layout without one of the share buttons leaves its field null and logs
    // nothing.
    for (auto [key, button] : {std::pair{"whatsapp", &lobby._WAShareBtn}, std::pair{"share", &lobby._IShareBtn}})
      if (auto found = built.buttons.find(key); found != built.buttons.end()) *button = engine::handleOf(found->second->gameObject());
    lobby._RoomCodeLabel = Label(built, "RoomCode");
    lobby._TotalPlayerLabel = Label(built, "Count");
    lobby._TotalPlayerDeckLabel = Label(built, "Others");
    lobby._ConnectingPlayerLabel = Label(built, "Connecting");
    lobby._AdminInfoLabel = Label(built, "AdminInfo");
    lobby._AdminSelectingLabel = Label(built, "AdminSelecting");
    for (const Handle<engine::ui::Label>& line : {lobby._AdminInfoLabel, lobby._AdminSelectingLabel})
      if (line) line->setSupportEncoding(true);  // the admin's name comes escaped
    lobby._TotalPlayerString = Text(built.entry, "playersText");
    lobby._TotalPlayerDeckString = Text(built.entry, "othersText");
    lobby._WaitingToPlayersString = Text(built.entry, "waitingText");
    lobby._ConnectingPlayerString = Text(built.entry, "connectingText");
    lobby._SelectingDeckText = Text(built.entry, "selectingDeckText");
    lobby._InviteImageUrl = Text(built.entry, "inviteImage");
    // The admin's and the others' views: the deck and start keys, the line naming the chooser.
    GameObject& screen = built.screen->gameObject();
    lobby._AdminSet = GameObject::create("AdminSet", screen);
    lobby._NonAdminSet = GameObject::create("NonAdminSet", screen);
    // The keys are made by BuildScreen directly under the screen and regrouped here. The set
    // stands at the screen's origin and the keys keep their local positions, so they stay in place
    // while one switch on the set can show or hide them together.
    for (const ButtonScreenMap* key : {&lobby._CurrentDeckKey, &lobby._StartGameKey})
      if (key->Button) key->Button->transform().setParent(&lobby._AdminSet->transform(), false);
    if (lobby._AdminInfoLabel) lobby._AdminInfoLabel->transform().setParent(&lobby._AdminSet->transform(), false);
    if (lobby._AdminSelectingLabel) lobby._AdminSelectingLabel->transform().setParent(&lobby._NonAdminSet->transform(), false);
    WireRoster(lobby._Roster, built, Number(built.entry, "depth", kScreenDepth));
    // The admin's deck chooser, over the lobby while it is up.
    Handle<GameObject> topics = GameObject::create("Topics", screen);
    // Ten above the lobby puts the chooser at 20 for a default screen: over the lobby's own
    // layers, yet still under the fill at 30. A lobby depth of 20 or more would lose that second
    // margin.
    const int chooserDepth = Number(built.entry, "depth", kScreenDepth) + 10;
    topics->addComponent<engine::ui::Panel>()->depth = chooserDepth;
    Handle<TopicSelectionScreen> chooser = topics->addComponent<TopicSelectionScreen>();
    LayOutTopicSelection(*chooser, chooserDepth, room, engine::handleCast<TopicSelectionParentScreen>(built.screen));
    topics->setActive(false);
    lobby._TopicSelection = chooser;
    if (lobby._Roster._ProfileContainer) {
      GameObject& list = lobby._Roster._ProfileContainer->gameObject();
      // The collider is added disabled, and the lobby gets the object so that it can switch it
      // later. This comes after WireRoster, which makes the container.
      list.addComponent<engine::BoxCollider>()->setEnabled(false);
      lobby._ProfileContainerCollider = engine::handleOf(list);
    }
  }

  static Handle<ProfileManager> Profiles(const Handle<RoomDataManager>& room) {
    // The profile manager is looked up on the room manager's object, like the analytics manager.
    // Without a room, or without the component, the screens get a null handle.
    return room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  }

  // Read back from the panel that BuildScreen set, so it agrees with the entry's "depth" or its
  // default without parsing the entry again.
  static int Depth(const Built& built) { return int(built.screen->gameObject().getComponent<engine::ui::Panel>()->depth); }

  Handle<engine::ui::Label> Label(const Built& built, const std::string& name) const {
    auto found = built.texts.find(name);
    if (found != built.texts.end()) return found->second;
    // The null returned here goes straight into a screen's field, so a screen has to test its
    // labels before using them, as the online lobby does with its captions.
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
  // A resource that is missing, is not JSON or is not an object at its top level leaves a null
  // document. This is logged and not treated as fatal, so the fill, the toast and the hub are
  // still made.
  if (!parsed || !parsed->isObject()) Complain("the document does not read: the hub has no screens");
  const JsonObjectPtr document = parsed && parsed->isObject() ? parsed->object() : nullptr;

  Handle<GameObject> screens = GameObject::create("Screens", top);
  Layout layout(document);
  layout.Build(*screens);

  Handle<GameObject> fill = GameObject::create("Fill", *screens);
  fill->addComponent<engine::ui::Panel>()->depth = kFillDepth;
  Handle<engine::ui::Sprite> circle = Picture("FillCircle", *fill, "bkr_fill_circle", {40, 40}, {}, kFillDepth, false);
  // Scaled to nothing, the circle cannot be seen until something scales it up, although its object
  // is active.
  circle->transform().setLocalScale({0, 0, 0});

  // The toast screens copy: it waits inactive, over the screens and the fill.
  Handle<GameObject> toast = GameObject::create("Toast", *screens);
  toast->setActive(false);
  toast->addComponent<engine::ui::Panel>()->depth = kToastDepth;
  Handle<BKRToastMessage> toastMessage = toast->addComponent<BKRToastMessage>();
  Picture("Back", *toast, "bkr_notice", {560, 80}, {}, kToastDepth, true);
  toastMessage->Message = GameObject::create("Message", *toast)->addComponent<engine::ui::Label>();
  toastMessage->Message->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  toastMessage->Message->setFontSize(30);
  toastMessage->Message->setDepth(kToastDepth + 1);

  Handle<GameObject> object = GameObject::create("UIManager", top);
  // The hub stays inactive while its fields, its screen list and the links between screens are
  // filled, and is activated as the last step. Activated earlier, it could come up before it has
  // any screens.
  object->setActive(false);
  Handle<GameUIManager> hub = object->addComponent<GameUIManager>();
  hub->_RoomManager = room;
  hub->FillCircle = circle;
  hub->Toast = toastMessage;
  layout.Wire(*hub, room);
  object->setActive(true);
  return hub;
}

}  // namespace jollivo::bekora
