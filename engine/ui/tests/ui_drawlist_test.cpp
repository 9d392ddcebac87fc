/*
 * Builds small trees of panels, sprites, labels and figures and checks the list of items a frame
 * would draw from them: which are in it, in what order, how they are clipped and faded, and how
 * the list reads as text. Items run from back to front, so the last one is on top. Later tests
 * follow the list further: ScreenChanges holds a named change back until tweens come to rest and
 * then hands its listeners a list, and the DrawChanges clock tells whether anything that shows has
 * changed. Expected pixel numbers rest on a 1080 x 1920 screen at 1.5 pixels per UI pixel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/TextRender.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/WorldRenderer.h"
#include "engine/ui/testing/Driver.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Keeps the list's order, so comparing the result with a vector checks what is drawn and in which
// order at once.
std::vector<std::string> namesOf(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.items) names.push_back(item.object->name());
  return names;
}

// The pointer leads into the list passed in, so that list has to be a variable that outlives it,
// not a temporary. Null means the object is not drawn; if two objects share a name, the one
// further back is returned.
const DrawItem* itemOf(const DrawList& list, const std::string& name) {
  for (const DrawItem& item : list.items)
    if (item.object->name() == name) return &item;
  return nullptr;
}

class DrawListTest : public UiTest {};

// Whatever decides the order, the item drawn on top is the one a tap there hits.
TEST_F(DrawListTest, TheTopItemIsWhatTheEventSystemHits) {
  struct Case {
    const char* what;
    int depthA, depthB, panelDepthA, panelDepthB, sortingA, sortingB;
  };
  // The rank runs from widget depth through panel depth and sorting order to tree order. In the
  // second row panel B has 5 against 0, yet A is on top because its widget depth is 2 against 1.
  const Case cases[] = {
      {"widget depth beats tree order", 2, 1, 0, 0, 0, 0},
      {"widget depth beats panel depth", 2, 1, 0, 5, 0, 0},
      {"panel depth at equal widget depth", 0, 0, 3, 1, 0, 0},
      {"sorting order at equal panel depth", 0, 0, 1, 1, 2, 1},
      {"tree order when all else is equal", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // B comes later in the tree, so it wins every tie.
    Handle<Panel> pa = panel("PanelA"), pb = panel("PanelB");
    pa->depth = c.panelDepthA, pb->depth = c.panelDepthB;
    pa->sortingOrder = c.sortingA, pb->sortingOrder = c.sortingB;
    Handle<Sprite> a = tappable("A", 100, 100, 0, 0, &pa->gameObject());
    Handle<Sprite> b = tappable("B", 100, 100, 20, 0, &pb->gameObject());
    a->setDepth(c.depthA);
    b->setDepth(c.depthB);

    const DrawList list = buildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    // The point lies in both sprites, so only the order decides: A covers 465 to 615 across and B,
    // moved by 20 * 1.5 = 30, covers 495 to 645.
    auto hit = EventSystem::get().raycast({550, 960});
    ASSERT_TRUE(hit && hit->object);
    EXPECT_EQ(list.items.back().object, hit->object.get());
    // Joining the fields with "or" works because no row gives A the edge in one field while B
    // leads in a higher-ranked one. A row that did would need the fields compared in order.
    const bool aOnTop = c.depthA > c.depthB || c.panelDepthA > c.panelDepthB || c.sortingA > c.sortingB;
    EXPECT_EQ(list.items.back().object->name(), aOnTop ? "A" : "B");
    // The panels go at once, or the next row's list would hold their sprites too and not just two
    // items.
    destroyImmediate(pa->gameObject());
    destroyImmediate(pb->gameObject());
  }
}

TEST_F(DrawListTest, PanelsClipAndFadeWhatIsUnderThem) {
  Handle<Panel> outer = panel("Outer");
  outer->clipping = Panel::Clipping::SoftClip;
  // A region is a centre and a size, not a corner and a size: this one reaches 100 to each side of
  // the panel's middle.
  outer->baseClipRegion = {0, 0, 200, 200};
  Handle<Panel> inner = panel("Inner", &outer->gameObject());
  inner->clipping = Panel::Clipping::SoftClip;
  inner->baseClipRegion = {100, 0, 200, 100};  // reaches past the outer region on the right
  inner->setAlpha(0.5f);
  sprite("Inside", 50, 50, 0, 0, &outer->gameObject());
  // It begins at 300 - 25 = 275, past the region's edge at 100. Something wholly outside is left
  // out of the list, not kept with an empty clip.
  sprite("Outside", 50, 50, 300, 0, &outer->gameObject());
  Handle<Sprite> faded = sprite("Faded", 40, 40, 50, 0, &inner->gameObject());
  faded->setAlpha(0.5f);
  sprite("Invisible", 40, 40, 0, 0, &inner->gameObject())->setAlpha(0);
  Handle<Sprite> hidden = sprite("InHiddenParent", 40, 40, 0, 0, &sprite("Hidden", 10, 10)->gameObject());
  // The sprite itself stays active; switching off its parent is enough to keep it out.
  hidden->gameObject().transform().parent()->gameObject().setActive(false);

  const DrawList list = buildDrawList();
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Faded", "Inside"}));  // Inner comes first in the tree
  // 1.5 screen pixels per UI pixel, the root's centre at (540, 960).
  const DrawItem* inside = itemOf(list, "Inside");
  ASSERT_NE(inside, nullptr);
  // 200 * 1.5 = 300 pixels a side around (540, 960), so 150 each way.
  EXPECT_EQ(inside->clip, Rect::minMax(390, 810, 690, 1110));
  EXPECT_FLOAT_EQ(inside->scale, 1.5f);
  const DrawItem* f = itemOf(list, "Faded");
  ASSERT_NE(f, nullptr);
  // Inner alone would reach from 540 to 840 across, and Outer ends at 690, so the clip is 540 to
  // 690. In height Inner's 885 to 1035 lies within Outer's region and stays.
  EXPECT_EQ(f->clip, Rect::minMax(540, 885, 690, 1035));  // both regions at once
  // The panel's 0.5 times the sprite's own 0.5.
  EXPECT_FLOAT_EQ(f->color.a, 0.25f);
  for (const Color& c : f->colors) EXPECT_FLOAT_EQ(c.a, 0.25f);
}

TEST_F(DrawListTest, AWorldCameraDrawsRenderersBySortingLayerThenOrder) {
  Handle<GameObject> world = GameObject::create("World");
  Handle<Camera> gameCamera = world->addComponent<Camera>();
  // A lower depth draws earlier, so what this camera shows lies behind the widgets and "Hud" comes
  // last.
  gameCamera->depth = -1;
  gameCamera->transform().setPosition({0, 0, -10});
  auto renderer = [&](const char* name, int layer, int order) {
    Handle<SpriteRenderer> r = GameObject::create(name)->addComponent<SpriteRenderer>();
    r->sortingLayer = layer, r->sortingOrder = order;
    r->spriteName = name;
    return r;
  };
  // They are created out of drawing order, so creation order cannot give the expected result. Back
  // has the highest order, 5, but is drawn first because its layer is the lowest.
  renderer("Front", 1, 0);
  renderer("Back", 0, 5);
  renderer("Middle", 1, -1);
  // The camera shows 10 units in height, so an object 100 units to the side is out of view and
  // gets no item.
  renderer("Away", 0, 0)->transform().setPosition({100, 0, 0});
  sprite("Hud", 10, 10);

  const DrawList list = buildDrawList();
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Back", "Middle", "Front", "Hud"}));
  EXPECT_EQ(list.items[0].kind, DrawKind::Quad);
  // The game camera shows 10 units over 1920 pixels: a 1-unit quad is 192 pixels a side.
  EXPECT_NEAR(list.items[0].rect.width, 192, 1e-3);
}

// A figure among widgets (a card's body under its caption) is drawn by the UI camera in its
// widget's place, faded and cut as the widgets are, and no game camera draws it again.
TEST_F(DrawListTest, AFigureWidgetDrawsItsRenderersInItsPlaceAmongTheWidgets) {
  Handle<Camera> gameCamera = GameObject::create("World")->addComponent<Camera>();
  gameCamera->depth = -1;
  gameCamera->transform().setPosition({0, 0, -10});
  Handle<Panel> holder = panel("Holder");
  holder->setAlpha(0.5f);
  holder->clipping = Panel::Clipping::SoftClip;
  holder->baseClipRegion = {0, 0, 400, 400};
  GameObject& card = holder->gameObject();
  // Depths 1 and 3 leave room for the figure at 2, so the body is in its place only if it is drawn
  // between the two sprites.
  sprite("Back", 200, 200, 0, 0, &card)->setDepth(1);
  sprite("Front", 50, 50, 0, 0, &card)->setDepth(3);
  Handle<GameObject> body = GameObject::create("Body", card);
  Handle<SpriteRenderer> renderer = body->addComponent<SpriteRenderer>();
  renderer->size = {100, 100};
  renderer->spriteName = "Body";
  Handle<FigureWidget> figure = body->addComponent<FigureWidget>();
  figure->setDepth(2);

  DrawList list = buildDrawList();
  // The exact list also shows that the body is there once: a game camera drawing it again would
  // add a second "Body".
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Back", "Body", "Front"}));
  const DrawItem* drawn = itemOf(list, "Body");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->kind, DrawKind::Quad);
  EXPECT_EQ(drawn->spriteName, "Body");
  EXPECT_NEAR(drawn->rect.width, 150, 1e-3);  // 100 UI pixels at 1.5 screen pixels each
  EXPECT_FLOAT_EQ(drawn->color.a, 0.5f);
  for (const Color& c : drawn->colors) EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_EQ(drawn->clip, itemOf(list, "Back")->clip);

  body->transform().setLocalPosition({1000, 0, 0});  // out of the holder's region
  EXPECT_EQ(namesOf(buildDrawList()), (std::vector<std::string>{"Back", "Front"}));
  body->transform().setLocalPosition({0, 0, 0});
  // The figure is off while its renderer is still on, and the body disappears; it is not handed
  // over to the game camera.
  figure->setEnabled(false);
  EXPECT_EQ(namesOf(buildDrawList()), (std::vector<std::string>{"Back", "Front"}));
  figure->setEnabled(true);
  renderer->setEnabled(false);
  EXPECT_EQ(namesOf(buildDrawList()), (std::vector<std::string>{"Back", "Front"}));
  renderer->setEnabled(true);

  // A capture of the card draws the body in its place too, not first with the loose figures.
  list = buildDrawList(card, {-200, -200, 400, 400}, 400, 400);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Back", "Body", "Front"}));
  ASSERT_NE(itemOf(list, "Body"), nullptr);
  EXPECT_NEAR(itemOf(list, "Body")->rect.width, 100, 1e-3);
}

TEST_F(DrawListTest, TheTextRenderListsWhatIsDrawnInOrder) {
  Handle<Label> title = GameObject::create("Title", *rootObject)->addComponent<Label>();
  title->setOverflow(Label::Overflow::ResizeFreely);
  // With encoding on, the colour codes are markup and do not appear in the text render. The quote
  // and the line break do, escaped, so that each item stays on one line.
  title->setSupportEncoding(true);
  title->setText("[ff0000]Sa\"ved[-]\nok");
  title->setDepth(3);
  Handle<Sprite> ok = sprite("Ok", 100, 40, 0, -100);
  ok->setSpriteName("button");
  ok->gameObject().addComponent<Button>()->setIsEnabled(false);
  Handle<Panel> list = panel("List");
  list->clipping = Panel::Clipping::SoftClip;
  list->baseClipRegion = {0, 200, 400, 100};
  sprite("Row1", 400, 50, 0, 200, &list->gameObject());
  // The region reaches from 150 to 250 and this row starts at 300 - 25 = 275.
  sprite("Row2", 400, 50, 0, 300, &list->gameObject());  // scrolled out of the region

  // Places are the left and top edges counted from the top of the screen, in whole pixels. Row1's
  // centre is 200 * 1.5 = 300 above the middle, at 660; half its height of 75 less is 622.5, shown
  // as 623.
  EXPECT_EQ(textRender(buildDrawList()),
            "UI Root/Ok sprite 465,1080 150x60 sprite \"button\" button disabled\n"
            "UI Root/List/Row1 sprite 240,623 600x75\n"
            "UI Root/Title label 495,930 90x60 \"Sa\\\"ved\\nok\"\n");
}

// Until a predicate is set, what holds a change back is a toolkit tweener on its way: the
// screen is recorded where a card sliding in comes to stand, while a looping one holds
// nothing back.
TEST_F(DrawListTest, UntilAPredicateIsSetAScreenSettlesWhereItsTweenersTakeIt) {
  Handle<Sprite> card = sprite("Card", 100, 100, 0, -2000);
  Handle<Sprite> pulse = sprite("Pulse", 10, 10);
  // PingPong runs without end, so this tween is still going at each check below.
  ScaleTween::begin(pulse->gameObject(), 0.25f, {2, 2, 1})->style = Tweener::Style::PingPong;
  ScreenChanges& changes = ScreenChanges::get();
  std::vector<std::string> settled;
  // Only the card's item is noted, with the height it had when the screen settled, so an early
  // recording would show in the number.
  changes.onSettled.add([&](const ScreenChanges::Settled& s) {
    for (const DrawItem& item : s.list.items)
      if (item.object == &card->gameObject()) settled.push_back(s.name + " " + std::to_string(item.rect.center().y));
  });

  PositionTween::begin(card->gameObject(), 0.5f, {0, 0, 0});
  changes.screenChanged("Card");
  // 0.4 seconds is short of the tween's 0.5; the next 0.2 carry it past the end.
  engine.runFor(0.4);
  EXPECT_TRUE(settled.empty()) << "the card is still on its way";
  engine.runFor(0.2);
  const float middle = float(Application::screenHeight()) / 2;
  EXPECT_EQ(settled, std::vector<std::string>{"Card " + std::to_string(middle)});

  changes.screenChanged("Pulsing");
  engine.runFrames(2);
  EXPECT_EQ(settled.size(), 2u) << "a looping tweener never gets anywhere";
}

TEST_F(DrawListTest, AScreenChangeSettlesOnceTweensStopOrAfterOneSecond) {
  std::vector<std::string> logged;
  // The sink writes to a local vector, so it has to be taken off again before the test returns, as
  // the last line does.
  setLogSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  sprite("Card", 10, 10);
  ScreenChanges& changes = ScreenChanges::get();
  std::vector<std::string> settled;
  changes.onSettled.add([&](const ScreenChanges::Settled& s) {
    settled.push_back(std::to_string(s.number) + " " + s.name + " " + std::to_string(s.list.items.size()));
  });

  changes.screenChanged("Replaced");
  // A second change before the first has settled takes its place. Numbers go to screens that
  // settle, so Lobby is 1 and Replaced uses none.
  changes.screenChanged("Lobby");
  engine.runFrames(1);
  EXPECT_EQ(settled, std::vector<std::string>{"1 Lobby 1"});
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), "screen 1 Lobby\n" + changes.lastTextRender());

  bool tweening = true;
  // From here the predicate decides in place of the tweeners. It reads tweening by reference, so
  // setting the variable is enough to start or stop the wait.
  changes.setTweensRunning([&] { return tweening; });
  changes.screenChanged("Shop");
  // Half a second is within the longest wait, so the change is still held back.
  engine.runFor(0.5);
  EXPECT_EQ(settled.size(), 1u);
  tweening = false;
  engine.runFrames(1);
  EXPECT_EQ(settled.back(), "2 Shop 1");

  tweening = true;  // a tween that never ends holds it back at most a second
  changes.screenChanged("Spinner");
  engine.runFor(0.95);
  EXPECT_EQ(settled.size(), 2u);
  // 0.95 + 0.1 = 1.05 seconds, just over the limit, so the screen settles although the predicate
  // still says yes.
  engine.runFor(0.1);
  EXPECT_EQ(settled.back(), "3 Spinner 1");
  setLogSink(nullptr);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// Each change a renderer would show moves the draw clock, and a value set to what it already
// is moves nothing; a list built at an unchanged clock is the same list.
TEST_F(DrawListTest, TheDrawClockMovesForEachChangeThatShowsAndForNoSetToTheSameValue) {
  Handle<Sprite> card = sprite("Card", 100, 100);
  Handle<Label> title = GameObject::create("Title", *rootObject)->addComponent<Label>();
  title->setText("Hello");
  // The panel sits on the root, above both the card and the title, so its clipping and alpha reach
  // them. In this test the variable hides the panel() helper.
  Handle<Panel> panel = rootObject->addComponent<Panel>();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The rows run in order on one tree and each leaves its change in place, so their order matters:
  // the sets to the same value come while the values are still the starting ones, and an object
  // can be shown only after the row that hid it.
  const Case cases[] = {
      {"the same position", [&] { card->transform().setLocalPosition(card->transform().localPosition()); }, false},
      {"the same colour", [&] { card->setColor(card->color()); }, false},
      {"the same text", [&] { title->setText("Hello"); }, false},
      {"the same type", [&] { card->type = Sprite::Type::Simple; }, false},
      {"the same layer", [&] { card->gameObject().setLayer(card->gameObject().layer()); }, false},
      {"a position", [&] { card->transform().setLocalPosition({5, 0, 0}); }, true},
      {"a scale", [&] { card->transform().setLocalScale({2, 2, 2}); }, true},
      {"a colour", [&] { card->setColor({1, 0, 0, 1}); }, true},
      {"an alpha", [&] { card->setAlpha(0.5f); }, true},
      {"a size", [&] { card->setSize(50, 60); }, true},
      {"a depth", [&] { card->setDepth(3); }, true},
      {"a sprite name", [&] { card->setSpriteName("coin"); }, true},
      {"a sprite type", [&] { card->type = Sprite::Type::Sliced; }, true},
      {"a fill", [&] { card->setFillAmount(0.5f); }, true},
      {"a text", [&] { title->setText("Bye"); }, true},
      {"a font", [&] { title->font = "DejaVuSans-Bold"; }, true},
      {"an effect", [&] { title->effect = Label::Effect::Shadow; }, true},
      {"a clip offset", [&] { panel->setClipOffset({0, 10}); }, true},
      {"a clipping", [&] { panel->clipping = Panel::Clipping::SoftClip; }, true},
      {"a panel alpha", [&] { panel->setAlpha(0.25f); }, true},
      {"a camera size", [&] { camera->orthographicSize = 2; }, true},
      {"a screen size", [&] { Application::setScreenSize(720, 1280); }, true},
      {"an object hidden", [&] { card->gameObject().setActive(false); }, true},
      {"an object shown", [&] { card->gameObject().setActive(true); }, true},
      {"a widget disabled", [&] { title->setEnabled(false); }, true},
      {"a sibling order", [&] { card->transform().setAsLastSibling(); }, true},
      {"an object made", [&] { GameObject::create("Empty", *rootObject); }, true},
  };
  for (const Case& c : cases) {
    // Read afresh for each row, so only that row's change counts. The check asks whether the clock
    // moved, not by how much, since one edit may move it more than once.
    const uint64_t before = DrawChanges::now();
    c.change();
    EXPECT_EQ(DrawChanges::now() != before, c.moves) << c.what;
  }
}

}  // namespace
}  // namespace engine::ui
