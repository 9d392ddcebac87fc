// The event system and the driver: what a tap, a drag and a drop tell which object.
#include <functional>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/testing/Driver.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

using testing::Driver;
using testing::DriverError;
using testing::near;

// Records what each listened object hears as one running string, so a test can check which events
// fired and also their order across several objects. Input reaches the event system either through
// the driver, which works by path or handle, or through raw Input injections, which are followed
// by engine frames before the result is read. A test calls listen() before the gesture, then
// take() to compare and clear the record, so the next gesture starts from an empty one.
class EventTest : public testing::UiTest {
 protected:
  // Records every event the object hears as "name.event".
  void listen(GameObject& object) {
    // The name is copied into every handler, so an entry keeps the name the object had when
    // listen() was called. The handlers hold the fixture's this and append to the one shared
    // string, which is how events of two objects end up in a single order.
    EventListener& l = EventListener::get(object);
    const std::string name = object.name();
    l.onPress.add([this, name](GameObject&, bool down) { heard += name + (down ? ".press " : ".release "); });
    l.onClick.add([this, name](GameObject&) { heard += name + ".click "; });
    l.onSelect.add([this, name](GameObject&, bool on) { heard += name + (on ? ".select " : ".deselect "); });
    l.onDragStart.add([this, name](GameObject&) { heard += name + ".dragStart "; });
    l.onDrag.add([this, name](GameObject&, Vector2) { heard += name + ".drag "; });
    l.onDragEnd.add([this, name](GameObject&) { heard += name + ".dragEnd "; });
    l.onDrop.add([this, name](GameObject&, GameObject& dragged) { heard += name + ".drop(" + dragged.name() + ") "; });
  }
  // std::exchange hands over the record and leaves it empty, so each expectation covers only the
  // events since the last take().
  std::string take() { return std::exchange(heard, {}); }

  Driver ui{engine};
  std::string heard;
};

TEST_F(EventTest, ATapPressesReleasesThenClicksTheObjectAndSelectsIt) {
  // The sprite sits away from the centre, so the lastWorldTouch check below cannot pass with a
  // point left at the origin.
  Handle<Sprite> ok = tappable("Ok", 200, 80, 0, -300);
  listen(ok->gameObject());
  int clicks = 0;
  ok->gameObject().addComponent<Button>()->onClick.add([&] { ++clicks; });
  ui.click("UI Root/Ok");
  // Selection comes with the press, before the release, and the click comes last.
  EXPECT_EQ(take(), "Ok.press Ok.select Ok.release Ok.click ");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::get().selectedObject(), handleOf(ok->gameObject()));
  EXPECT_TRUE(near(EventSystem::get().lastWorldTouch(), ok->worldCenter()));

  // The mouse's left button works the same way, at the same place on the screen.
  const Vector2 at = Driver::screenPoint(ok->gameObject());
  Input::injectMouseMove(at);
  Input::injectMouseButton(0, true);
  Input::injectMouseButton(0, false);
  engine.runFrames(2);
  // There is no select this time because Ok is still the selected object from the first tap; only
  // a change of selection is reported.
  EXPECT_EQ(take(), "Ok.press Ok.release Ok.click ");
}

TEST_F(EventTest, AMovePastTheThresholdDragsAndDropsInsteadOfClicking) {
  Handle<Sprite> card = tappable("Card", 100, 100, -200, 0);
  Handle<Sprite> slot = tappable("Slot", 100, 100, 200, 0);
  listen(card->gameObject());
  listen(slot->gameObject());
  const Vector2 from = Driver::screenPoint(card->gameObject());
  Input::injectPointerDown(1, from);
  // The first move stops one unit short of the threshold and the second goes one past it, both
  // measured from the press point, so the pair pins the limit from either side.
  Input::injectPointerMove(1, from + Vector2{EventSystem::kDragThreshold - 1, 0});
  engine.runFrames(2);
  EXPECT_FALSE(EventSystem::get().isDragging());
  Input::injectPointerMove(1, from + Vector2{EventSystem::kDragThreshold + 1, 0});
  engine.step();
  EXPECT_TRUE(EventSystem::get().isDragging());
  Input::injectPointerUp(1, Driver::screenPoint(slot->gameObject()));
  engine.step();
  // The card hears its release first, then the slot hears the drop with the card as its argument,
  // and dragEnd closes the gesture. There is no click, and the slot gets no press or release of
  // its own because the pointer went down on the card.
  EXPECT_EQ(take(), "Card.press Card.select Card.dragStart Card.drag Card.release Slot.drop(Card) Card.dragEnd ");

  // Within the threshold it is still a click; released off the object it is none.
  Input::injectPointerDown(2, from);
  Input::injectPointerMove(2, from + Vector2{5, 5});
  Input::injectPointerUp(2, from + Vector2{5, 5});
  engine.runFrames(3);
  // Card has stayed selected since the first gesture, even though that one ended over the slot, so
  // no select is recorded here.
  EXPECT_EQ(take(), "Card.press Card.release Card.click ");
  Input::injectPointerDown(3, from);
  // The pointer comes up near the screen's corner with no move injected in between. The distance
  // is large, yet no dragStart is expected, and leaving the object cancels the click.
  Input::injectPointerUp(3, {5, 5});
  engine.runFrames(2);
  EXPECT_EQ(take(), "Card.press Card.release ");
}

TEST_F(EventTest, TwoFingersWorkTwoObjectsAtOnceAndAThrowingHandlerStopsNeither) {
  Handle<Sprite> left = tappable("Left", 100, 100, -200, 0), right = tappable("Right", 100, 100, 200, 0);
  listen(left->gameObject());
  listen(right->gameObject());
  // onPress fires for both the press and the release, so this handler throws twice in the test.
  // That accounts for the two callback failures counted at the end.
  EventListener::get(left->gameObject()).onPress.add([](GameObject&, bool) { throw std::runtime_error("boom"); });
  Input::injectPointerDown(1, Driver::screenPoint(left->gameObject()));
  Input::injectPointerDown(2, Driver::screenPoint(right->gameObject()));
  engine.step();
  // With two fingers down, the object of the first is reported; once that finger lifts, the answer
  // moves on to the object still held.
  EXPECT_EQ(EventSystem::get().pressedObject(), handleOf(left->gameObject()));
  Input::injectPointerUp(1, Driver::screenPoint(left->gameObject()));
  engine.step();
  EXPECT_EQ(EventSystem::get().pressedObject(), handleOf(right->gameObject())) << "the other finger is still down";
  Input::injectPointerUp(2, Driver::screenPoint(right->gameObject()));
  engine.step();
  // Presses are tracked per finger but selection is shared: Right's press deselects Left before it
  // selects Right. Left still gets its click afterwards, so a click depends on the finger's own
  // press and not on the selection.
  EXPECT_EQ(take(),
            "Left.press Left.select Right.press Left.deselect Right.select Left.release Left.click Right.release "
            "Right.click ");
  EXPECT_EQ(engine.callbackFailures(), 2);
}

TEST_F(EventTest, TapsOnWhatCannotTakeThemReachNothing) {
  // Each row spoils a fresh target in one way. The first three keep the tap from hitting anything,
  // so the driver throws. The disabled button still takes the hit, so the driver is content, but
  // neither the listener nor onClick may hear of it.
  struct Row {
    const char* what;
    std::function<void(EventTest&, GameObject&)> spoil;
    const char* driverSays;  // empty: the tap lands on the object, which hears nothing
  };
  const Row rows[] = {
      {"a disabled collider", [](EventTest&, GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); },
       "tap on UI Root/Target hit nothing"},
      {"an inactive object", [](EventTest&, GameObject& o) { o.setActive(false); }, "tap on UI Root/Target hit nothing"},
      {"a camera with touch off", [](EventTest& t, GameObject&) { t.uiCamera->useTouch = false; },
       "tap on UI Root/Target hit nothing"},
      {"a disabled button", [](EventTest&, GameObject& o) { o.getComponent<Button>()->setIsEnabled(false); }, ""},
  };
  for (const Row& row : rows) {
    Handle<Sprite> target = tappable("Target", 100, 100);
    listen(target->gameObject());
    int clicks = 0;
    target->gameObject().addComponent<Button>()->onClick.add([&] { ++clicks; });
    row.spoil(*this, target->gameObject());
    // Both outcomes are checked: if click() returns, the row must have expected no message, and if
    // it throws, the text must match exactly. A row with an empty message therefore fails on any
    // driver error.
    try {
      ui.click(handleOf(target->gameObject()));
      EXPECT_STREQ(row.driverSays, "") << row.what;
    } catch (const DriverError& e) {
      EXPECT_EQ(e.what(), std::string(row.driverSays)) << row.what;
    }
    EXPECT_EQ(take(), "") << row.what;
    EXPECT_EQ(clicks, 0) << row.what;
    // The UI camera is shared by all rows, so touch is switched back on before the next one. The
    // target goes too, since its button holds a reference to this iteration's clicks and the next
    // row builds another object under the same name.
    uiCamera->useTouch = true;
    destroy(handleOf(target->gameObject()));
    engine.step();
  }
}

TEST_F(EventTest, TheTopmostInDrawOrderTakesTheTapAndTheDriverNamesWhatCoveredItsTarget) {
  // The keys are compared in turn: widget depth, panel depth, sorting order, tree order. Each row
  // makes the earlier keys equal and lets the next one decide. In the first row A's widget depth
  // of 5 beats 1 although B's panel has 10 for both of its values.
  struct Row {
    const char* what;
    int depthA, panelDepthA, sortA;
    int depthB, panelDepthB, sortB;
    const char* onTop;
  };
  const Row rows[] = {
      {"widget depth wins across panels", 5, 0, 0, 1, 10, 10, "A"},
      {"then the panel's depth", 1, 2, 0, 1, 1, 0, "A"},
      {"then its sorting order", 1, 1, 1, 1, 1, 0, "A"},
      {"then the later in tree order", 1, 1, 0, 1, 1, 0, "B"},
  };
  for (const Row& row : rows) {
    // PanelA is made before PanelB, which puts B later in the tree and makes it win the row where
    // all the numbers are equal.
    Handle<Panel> pa = panel("PanelA"), pb = panel("PanelB");
    pa->depth = row.panelDepthA;
    pa->sortingOrder = row.sortA;
    pb->depth = row.panelDepthB;
    pb->sortingOrder = row.sortB;
    Handle<Sprite> a = tappable("A", 100, 100, 0, 0, &pa->gameObject());
    // A spans x from -50 to 50 and B from -30 to 70, so the centre of each lies inside the other.
    // Whichever one is aimed at, both are under the tap and only the draw order can decide.
    Handle<Sprite> b = tappable("B", 100, 100, 20, 0, &pb->gameObject());
    a->setDepth(row.depthA);
    b->setDepth(row.depthB);
    const bool aOnTop = std::string(row.onTop) == "A";
    const DrawKey ka = drawKeyOf(a->gameObject()), kb = drawKeyOf(b->gameObject());
    // A result of 1 means the first key is drawn above the second. Swapping the arguments must
    // flip the sign, or a sort by this comparison would be inconsistent.
    EXPECT_EQ(compareDrawOrder(ka, kb), aOnTop ? 1 : -1) << row.what;
    EXPECT_EQ(compareDrawOrder(kb, ka), aOnTop ? -1 : 1) << row.what;
    EXPECT_NO_THROW(ui.click(aOnTop ? handleOf(a->gameObject()) : handleOf(b->gameObject()))) << row.what;
    try {
      // Aiming at the covered widget has to throw, and the message names both the target and the
      // widget that took the tap instead.
      ui.click(aOnTop ? handleOf(b->gameObject()) : handleOf(a->gameObject()));
      ADD_FAILURE() << row.what << ": a covered widget took a tap";
    } catch (const DriverError& e) {
      EXPECT_EQ(e.what(), aOnTop ? std::string("tap on UI Root/PanelB/B hit UI Root/PanelA/A")
                                 : std::string("tap on UI Root/PanelA/A hit UI Root/PanelB/B"))
          << row.what;
    }
    destroy(handleOf(pa->gameObject()));
    destroy(handleOf(pb->gameObject()));
    engine.step();
  }
}

// The player taps what is seen there: a widget clipped away by its list is not there, and
// whatever is drawn over a widget (a screen's background, a popup's blocker, a disabled
// button, a transparent cover) takes its tap.
TEST_F(EventTest, ATapReachesOnlyWhatThePlayerSeesAtItsPoint) {
  struct Row {
    const char* what;
    // Builds the case under the UI root and answers the target the player aims at.
    std::function<Handle<Sprite>()> build;
    const char* driverSays;  // empty: the target takes the tap
  };
  // The clip region is a centre and a size, so it runs from -200 to 200 in y. A tile at 300 spans
  // 250 to 350, wholly outside the clip and exactly within the title's height; a tile at 0 is well
  // inside.
  auto list = [&](float tileY) {
    tappable("Title", 400, 100, 0, 300);
    Handle<Panel> clip = panel("List");
    clip->clipping = Panel::Clipping::SoftClip;
    clip->baseClipRegion = {0, 0, 400, 400};
    return tappable("Tile", 100, 100, 0, tileY, &clip->gameObject());
  };
  // Over is created after Tab at the same place and is larger, so it covers Tab by tree order
  // alone. The callback then changes the cover, to show that neither a disabled button nor zero
  // alpha lets the tap through.
  auto under = [&](const std::function<void(Sprite&)>& cover) {
    Handle<Sprite> tab = tappable("Tab", 100, 100);
    Handle<Sprite> over = tappable("Over", 400, 400);
    cover(*over);
    return tab;
  };
  const Row rows[] = {
      {"clipped out of its list, under the title", [&] { return list(300); },
       "tap on UI Root/List/Tile hit UI Root/Title"},
      {"inside its list's clip", [&] { return list(0); }, ""},
      {"covered by a screen's background", [&] { return under([](Sprite&) {}); },
       "tap on UI Root/Tab hit UI Root/Over"},
      {"under a popup layer's blocker of a higher depth", [&] {
         Handle<Sprite> tab = tappable("Tab", 100, 100);
         Handle<Sprite> blocker = tappable("Over", 400, 400);
         blocker->gameObject().transform().setSiblingIndex(0);  // earlier in the tree, above by depth
         blocker->setDepth(10);
         return tab;
       },
       "tap on UI Root/Tab hit UI Root/Over"},
      {"under a disabled button", [&] {
         return under([](Sprite& s) { s.gameObject().addComponent<Button>()->setIsEnabled(false); });
       },
       "tap on UI Root/Tab hit UI Root/Over"},
      {"under a transparent cover", [&] { return under([](Sprite& s) { s.setAlpha(0); }); },
       "tap on UI Root/Tab hit UI Root/Over"},
      {"transparent itself", [&] {
         Handle<Sprite> tab = tappable("Tab", 100, 100);
         tab->setAlpha(0);
         return tab;
       },
       ""},
  };
  for (const Row& row : rows) {
    Handle<Sprite> target = row.build();
    listen(target->gameObject());
    try {
      ui.click(handleOf(target->gameObject()));
      EXPECT_STREQ(row.driverSays, "") << row.what;
      // Every row builds a new target, so a successful tap includes a select each time.
      EXPECT_EQ(take(), target->gameObject().name() + ".press " + target->gameObject().name() + ".select " +
                            target->gameObject().name() + ".release " + target->gameObject().name() + ".click ")
          << row.what;
    } catch (const DriverError& e) {
      EXPECT_EQ(e.what(), std::string(row.driverSays)) << row.what;
      EXPECT_EQ(take(), "") << row.what << ": the covered or clipped target heard the tap";
    }
    // Rows build different objects, so the cleanup goes by the root's direct children. Their
    // handles are gathered first, so that destroying one cannot disturb the list being walked, and
    // children with neither a Sprite nor a Panel are left alone.
    std::vector<Handle<GameObject>> made;
    for (Transform* child : rootObject->transform().children()) made.push_back(handleOf(child->gameObject()));
    for (Handle<GameObject>& object : made)
      if (object->getComponent<Sprite>() || object->getComponent<Panel>()) destroy(object);
    engine.step();
  }
}

TEST_F(EventTest, AHigherUiCameraIsAskedFirstWhateverTheWidgetDepthsBelowIt) {
  const int popupLayer = 5;
  // The two masks do not overlap: this camera sees layer 0 only and the popup camera layer 5 only
  // (1 << 5 is 32). Each widget can then be hit through just one camera.
  camera->cullingMask = 1;
  Handle<GameObject> popupRoot = GameObject::create("Popup Root");
  popupRoot->addComponent<Root>()->setManualHeight(Root::kPortraitHeight);
  Handle<Camera> popupCamera = popupRoot->addComponent<Camera>();
  popupCamera->orthographicSize = 1;
  popupCamera->depth = 1;
  popupCamera->cullingMask = 1 << popupLayer;
  popupRoot->addComponent<UICamera>();
  Handle<Sprite> below = tappable("Below", 100, 100);
  below->setDepth(100);
  Handle<Sprite> alert = tappable("Alert", 100, 100, 0, 0, popupRoot.get());
  // The layer must be set on the alert itself, or the popup camera's mask would leave it out.
  alert->gameObject().setLayer(popupLayer);
  EXPECT_THROW(ui.click("UI Root/Below"), DriverError);
  EXPECT_NO_THROW(ui.click("Popup Root/Alert"));
  // With the alert inactive the popup camera finds nothing at that point, and the tap falls
  // through to the camera below.
  alert->gameObject().setActive(false);
  EXPECT_NO_THROW(ui.click("UI Root/Below"));
}

TEST_F(EventTest, TheDriverReadsLabelsAndWhatThePlayerCanSee) {
  Handle<Panel> list = panel("List");
  list->clipping = Panel::Clipping::SoftClip;
  list->baseClipRegion = {0, 0, 200, 200};
  Handle<Label> title = GameObject::create("Title", list->gameObject())->addComponent<Label>();
  title->setSupportEncoding(true);
  title->setOverflow(Label::Overflow::ResizeFreely);
  // The [b] pair vanishes, while [[] stands for a literal opening bracket, so the last part reads
  // as [1].
  title->setText("[b]Hi[/b] [[]1]");
  EXPECT_EQ(Driver::text("UI Root/List/Title"), "Hi [1]");
  EXPECT_TRUE(Driver::visible("UI Root/List/Title"));
  struct Row {
    const char* what;
    std::function<void()> change, undo;
  };
  // Each row hides the title by a different route and then undoes it, so the next row starts from
  // a visible label. The clip offset of 500, for instance, moves the 200-high region to y 400 to
  // 600, far from the title at 0.
  const Row rows[] = {
      {"faded out", [&] { list->setAlpha(0); }, [&] { list->setAlpha(1); }},
      {"squashed flat", [&] { title->transform().setLocalScale({1, 0, 1}); }, [&] { title->transform().setLocalScale({1, 1, 1}); }},
      {"scrolled out of its clip", [&] { list->setClipOffset({0, 500}); }, [&] { list->setClipOffset({}); }},
      {"inactive", [&] { title->gameObject().setActive(false); }, [&] { title->gameObject().setActive(true); }},
  };
  // No frame runs between a change and its check, so visible() has to answer from the current
  // state.
  for (const Row& row : rows) {
    row.change();
    EXPECT_FALSE(Driver::visible(handleOf(title->gameObject()))) << row.what;
    row.undo();
    EXPECT_TRUE(Driver::visible(handleOf(title->gameObject()))) << row.what;
  }
}

TEST_F(EventTest, TheDriverTypesACharacterAFrameAndSendsSubmitAndBackOnce) {
  int backs = 0, submits = 0;
  std::vector<std::string> typed;
  // The callback polls once per frame, so each entry in typed is one frame's input. A key reported
  // as down for more than one frame would raise the counts past those expected below.
  engine.addStageCallback(FrameStage::Input, [&] {
    backs += Input::getKeyDown(KeyCode::Back);
    submits += Input::getKeyDown(KeyCode::Return);
    if (!Input::inputString().empty()) typed.push_back(Input::inputString());
  });
  // The accented letter is two bytes in UTF-8 and has to arrive whole in one frame; splitting by
  // bytes would give four entries instead of three.
  ui.type("h\xC3\xA9!");
  ui.submit();
  ui.back();
  ui.back();
  EXPECT_EQ(typed, (std::vector<std::string>{"h", "\xC3\xA9", "!"}));
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace engine::ui
