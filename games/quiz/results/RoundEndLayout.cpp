/*
 * Creates the round end screen's widgets under its object, stores handles to them in the screen's
 * fields and fills its texts, colours and stay times from the layout entry. LayOutRoundEnd runs
 * the whole build; its last step makes the level-up panel through PanelTemplate, which makes the
 * reward row through RowTemplate, and both templates are left inactive. Draw order rests on the
 * depth argument: the screen's own parts take depth + 2 to depth + 4, the shade depth + 6, and the
 * panel starts at depth + 7. Call it once per screen, since a second call would create the widgets
 * again.
 */
#include "games/quiz/results/RoundEndLayout.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundEndScreen.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using results::Bar;
using results::CardSets;
using results::Colour;
using results::Group;
using results::Picture;
using results::Tappable;
using results::Words;

// Pairs each key of the entry's "stayTimes" with its step. The order here is the order the steps
// are added to the screen, whatever order the entry lists them in.
constexpr std::array<std::pair<const char*, ObjectiveType>, 4> kSteps{
    {{"coins", ObjectiveType::Coins}, {"crown", ObjectiveType::Crown}, {"xp", ObjectiveType::XP}, {"levelUp", ObjectiveType::LevelUp}}};

// One reward row of the level-up panel: its title and body, the icon of each kind, and the
// deck arrangements of one and of three slots under the topics' icon.
Handle<LevelUpItem> RowTemplate(GameObject& panel, int depth) {
  Handle<engine::ui::Sprite> back = Picture("RowTemplate", panel, "bkr_level_row", 540, 120, {0, 0, 0}, depth);
  back->type = engine::ui::Sprite::Type::Sliced;
  GameObject& row = back->gameObject();
  Handle<LevelUpItem> item = row.addComponent<LevelUpItem>();
  item->_Title = Words("Title", row, "", 34, {40, 18, 0}, depth + 2);
  item->_Body = Words("Body", row, "", 26, {40, -24, 0}, depth + 2);
  // Decks has to stay first: the deck arrangements below are hung under the front entry's icon.
  constexpr std::array<std::pair<LevelUpType, const char*>, 4> kIcons{
      {{LevelUpType::Decks, "bkr_topics"}, {LevelUpType::Reveal, "bkr_reveal_icon"}, {LevelUpType::Coins, "bkr_coin"}, {LevelUpType::Gems, "bkr_gem"}}};
  for (const auto& [type, sprite] : kIcons) {
    // All four icons share one spot at the row's left, so they cover each other when shown
    // together.
    Handle<engine::ui::Sprite> icon = Picture(sprite, row, sprite, 80, 80, {-210, 0, 0}, depth + 1);
    item->_LevelUpTypeMaps.push_back({type, engine::handleOf(icon->gameObject())});
  }
  GameObject& topics = *item->_LevelUpTypeMaps.front()._Object;
  for (int slots : {1, 3}) {
    LevelUpDeck arrangement;
    arrangement._DeckObject = Group(slots == 1 ? "OneDeck" : "ThreeDecks", topics, {0, 0, 0});
    for (int i = 0; i < slots; ++i) {
      // Three slots stand at x -28, 0 and 28. Being 44 wide they overlap by 16, and since every
      // icon is one depth above every background, no neighbour's background covers an icon.
      const float x = slots == 1 ? 0 : float(i - 1) * 28;
      Handle<GameObject> slot = Group("Slot", *arrangement._DeckObject, {x, 0, 0});
      Handle<engine::ui::TextureWidget> bg = slot->addComponent<engine::ui::TextureWidget>();
      bg->setSize(slots == 1 ? 80 : 44, slots == 1 ? 80 : 44);
      bg->setDepth(depth + 2);
      Handle<engine::ui::TextureWidget> icon = Group("Icon", *slot, {0, 0, 0})->addComponent<engine::ui::TextureWidget>();
      icon->setSize(slots == 1 ? 64 : 36, slots == 1 ? 64 : 36);
      icon->setDepth(depth + 3);
      arrangement._DeckBG.push_back(bg);
      arrangement._DeckTextures.push_back(icon);
    }
    item->_DeckSet.push_back(std::move(arrangement));
  }
  Handle<engine::ui::Sprite> tip = Picture("Tooltip", row, "bkr_notice", 480, 110, {0, -110, 0}, depth + 4);
  tip->type = engine::ui::Sprite::Type::Sliced;
  item->_Tooltip = engine::handleOf(tip->gameObject());
  item->_ToolTipLabel = Words("Text", tip->gameObject(), "", 24, {0, 0, 0}, depth + 5);
  // Words leaves the label growing freely in both directions; here the width is pinned to 440,
  // inside the 480 wide tooltip, and longer text wraps into more height.
  item->_ToolTipLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  item->_ToolTipLabel->setSize(440, 24);
  row.setActive(false);
  return item;
}

// Builds the panel with its row template inside it. The row starts one depth above the panel and
// its tooltip text ends at the panel's depth + 6, so anything meant to lie over an open tooltip
// has to go higher than that.
Handle<LevelUpScreen> PanelTemplate(RoundEndScreen& screen, GameObject& parent, int depth) {
  Handle<engine::ui::Sprite> back = Picture("LevelUpPanel", parent, "bkr_panel", 620, 820, {0, 0, 0}, depth);
  back->type = engine::ui::Sprite::Type::Sliced;
  GameObject& panel = back->gameObject();
  Handle<LevelUpScreen> levelUp = panel.addComponent<LevelUpScreen>();
  Words("Header", panel, "LEVEL UP!", 52, {0, 340, 0}, depth + 2);
  levelUp->_LevelNumLabel = Words("LevelNum", panel, "", 40, {0, 270, 0}, depth + 2);
  levelUp->_LevelNameLabel = Words("LevelName", panel, "", 32, {0, 220, 0}, depth + 2);
  levelUp->_AnimatedObjects = engine::handleOf(Picture("Cheer", panel, "bkr_cheer", 120, 120, {220, 340, 0}, depth + 1)->gameObject());
  // The table lays its rows out from its left edge: half a row left of the panel's middle.
  Handle<GameObject> rows = Group("Rows", panel, {-270, 140, 0});
  levelUp->_Table = rows->addComponent<engine::ui::Table>();
  levelUp->_Table->columns = 1;
  levelUp->_Table->padding = {0, 10};
  levelUp->_LevelUpTemplate = RowTemplate(panel, depth + 1);
  levelUp->_TapToContinue = engine::handleOf(Tappable("TapToContinue", panel, "bkr_button", "Continue", {0, -330, 0}, depth + 1)->gameObject());
  // The panel gets its way back to the screen here, as nothing else in this layout links the two.
  levelUp->_RoundEndScreen = engine::handleOf(screen);
  panel.setActive(false);
  return levelUp;
}

}  // namespace

void LayOutRoundEnd(RoundEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth) {
  GameObject& root = screen.gameObject();
  // Base depth of the screen's own widgets; labels go one above it and the crown two above, which
  // still leaves them under the shade.
  const int over = depth + 2;
  screen._WonString = Text(entry, "wonText");
  screen._WonOnlineString = Text(entry, "wonOnlineText");
  screen._LostString = Text(entry, "lostText");
  screen._LostOnlineString = Text(entry, "lostOnlineText");
  // The field's present value is the fallback, so a colour that is absent or unreadable leaves the
  // screen's own default in place.
  screen._WinBtnColor = Colour(entry, "winColour", screen._WinBtnColor);
  screen._LostBtnColor = Colour(entry, "lostColour", screen._LostBtnColor);
  screen._FriendsWinBtnColor = Colour(entry, "friendsWinColour", screen._FriendsWinBtnColor);
  // Zero or a negative wait counts as not given and keeps the screen's default.
  if (const int wait = Number(entry, "onlineNextWait", 0); wait > 0) screen._OnlineNextButtonWait = float(wait);
  // The entry must not be null here. A step whose key is absent or not a number gets no objective
  // at all, rather than one of zero seconds. For example, xp 2 and coins 1.5 add coins with 1.5
  // first, then xp with 2.
  if (const vintor::JsonValue* stays = entry->find("stayTimes"); stays && stays->isObject())
    for (const auto& [key, type] : kSteps)
      if (const vintor::JsonValue* seconds = stays->object()->find(key); seconds && seconds->isNumber())
        screen._Objectves.push_back({key, type, float(seconds->isInteger() ? double(seconds->asInteger()) : seconds->asDouble()), 0});

  // The three result badges share one place and start hidden, leaving the screen to show the one
  // that fits the result.
  auto overlay = [&](const char* name, const char* sprite) {
    Handle<GameObject> group = Group(name, root, {0, 360, 0});
    Picture("Badge", *group, sprite, 240, 240, {0, 0, 0}, over);
    group->setActive(false);
    return group;
  };
  screen._WinOverlay = overlay("WinOverlay", "bkr_result_win");
  screen._LoseOverlay = overlay("LoseOverlay", "bkr_result_lose");
  screen._FriendsWinOverlay = overlay("FriendsWinOverlay", "bkr_result_friends");
  screen._ResultName = Words("ResultName", root, "", 64, {0, 190, 0}, over + 1);
  screen._RoundResult = Words("RoundResult", root, "", 48, {0, 130, 0}, over + 1);
  screen._WhoGotItRight = Words("WhoGotItRight", root, "", 30, {0, 80, 0}, over + 1);

  screen._ProfileContainer = Group("Profile", root, {0, RoundEndScreen::kContainerY, 0});
  // The same depth that CardSets gives the card photos below.
  screen.CharacterDepth = over;
  Handle<GameObject> sets = Group("CardSets", root, {0, 0, 0});
  screen._ProfileSetManager = sets->addComponent<ProfileSetManager>();
  // The manager component has to exist first, as CardSets hangs the sets under its object and
  // registers them in its map.
  CardSets(*screen._ProfileSetManager, over);
  // Two above the photos, and so also above the cards' name, score and rank labels, which are at
  // over + 1.
  Handle<engine::ui::Sprite> crown = Picture("Crown", *screen._ProfileContainer, "bkr_crown", 70, 56, {0, 120, 0}, over + 2);
  screen._CrownAttachment = crown->gameObject().addComponent<engine::anim::BoneFollower>();
  Handle<engine::ui::Sprite> crowns = Picture("Crowns", root, "bkr_crown", 56, 44, {-280, 560, 0}, over);
  // Both labels are children of the crown picture, so their places count from it: the total ends
  // up at x -224 and the added crowns at -160 on the screen.
  screen._TotalCrownLabel = Words("Total", crowns->gameObject(), "", 32, {56, 0, 0}, over + 1);
  screen._AddedCrownLabel = Words("Added", crowns->gameObject(), "", 32, {120, 0, 0}, over + 1);

  Handle<GameObject> rewards = Group("Rewards", root, {-100, -220, 0});
  screen._ScoreLabel = Words("Score", *rewards, "", 44, {0, 0, 0}, over + 1);
  screen._CoinsLabel = Words("Coins", *rewards, "", 44, {RoundEndScreen::kCoinsXAlone, 0, 0}, over + 1);
  // Places in this group are offsets from (-100, -220), which puts the bonus at (0, -150) on the
  // screen.
  screen._AdditionalScoreLabel = Words("Bonus", *rewards, "", 34, {100, 70, 0}, over + 1);

  Handle<engine::ui::Sprite> level = Picture("Level", root, "bkr_bar_back", 460, 40, {0, -330, 0}, over);
  level->type = engine::ui::Sprite::Type::Sliced;
  screen._LevelObject = engine::handleOf(level->gameObject());
  // Takes the same size as its back, so the two must be changed together; the fill starts empty
  // until the screen sets it.
  screen._XPRangeFill = Bar("Fill", level->gameObject(), 460, 40, over + 1);
  screen._LevelNumLbl = Words("LevelNum", level->gameObject(), "", 32, {-160, 46, 0}, over + 1);
  screen._LevelNameLbl = Words("LevelName", level->gameObject(), "", 28, {90, 46, 0}, over + 1);

  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -560, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  screen._TimerObject = engine::handleOf(timer->gameObject());
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
  screen._TimerObject->setActive(false);

  screen._TapToContinue = engine::handleOf(Tappable("TapToContinue", root, "bkr_button", "Tap to continue", {0, -470, 0}, over)->gameObject());
  screen._TapToContinue->setActive(false);
  Handle<engine::ui::Button> next = Tappable("Next", root, "bkr_button_alt", "Next", {0, -590, 0}, over);
  screen._NextBtnKey.Button = next;
  // Tappable puts the button on the same object as its sliced face, so this finds the face itself,
  // not the caption.
  screen._NextBtnSprite = next->gameObject().getComponent<engine::ui::Sprite>();
  next->gameObject().setActive(false);

  // Above the crown at depth + 4 and below the panel at depth + 7, so it covers the screen but not
  // the panel.
  Handle<engine::ui::Sprite> shade = Picture("LevelUpShade", root, "bkr_shade", 720, 1280, {0, 0, 0}, depth + 6);
  shade->type = engine::ui::Sprite::Type::Sliced;
  // The shade takes the taps meant for the screen under a panel.
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  // Set again once the collider and its resize flag are in place, as in Tappable.
  shade->setSize(720, 1280);
  screen._LevelUpOverLay = engine::handleOf(shade->gameObject());
  screen._LevelUpOverLay->setActive(false);
  // The template hangs under the root and not under the shade, so hiding one does not hide the
  // other.
  screen._LevelUpPanelTemplate = PanelTemplate(screen, root, depth + 7);
}

}  // namespace jollivo::bekora
