/*
 * Checks how the button components turn colour codes, sprite names, texts and sizes into the state
 * of the toolkit widgets they hold. ButtonTree builds a small object hierarchy and wires the
 * widgets by hand; a test then drives one component type through it and reads the widgets back.
 * The trees are locals of the test bodies while the engine belongs to the fixture, so a tree is
 * built after the engine and gone before it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tests/foundation_support.h"
#include "platform/ui/AlertButton.h"
#include "platform/ui/ResizingCustomButton.h"

namespace quenbrook::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::ui::ButtonColor;
using State = engine::ui::ButtonColor::State;

// Expected colours come from QBColorUtility itself, so these comparisons lean on the ColourCodes
// test, which checks the parser against plain channel fractions.
Color Hex(const char* code) { return QBColorUtility::GetColor(code); }

// A button as the UI assets build one: a toolkit button with a background, a label and an
// icon below it, a tint on the button's object aimed at the background, one on the label's
// object aimed at the label, and one aimed at an unrelated badge.
template <class B>
struct ButtonTree {
  // Members are initialized in the order they are declared, so root has to stay first: the
  // children and the components below dereference it.
  Handle<GameObject> root = GameObject::create("Button");
  Handle<GameObject> bg = GameObject::create("BG", *root);
  Handle<GameObject> label = GameObject::create("Label", *root);
  Handle<GameObject> icon = GameObject::create("Icon", *root);
  Handle<GameObject> badge = GameObject::create("Badge", *root);
  Handle<B> button = root->addComponent<B>();
  Handle<ButtonColor> bgTint = root->addComponent<ButtonColor>();
  Handle<ButtonColor> labelTint = label->addComponent<ButtonColor>();
  Handle<ButtonColor> badgeTint = badge->addComponent<ButtonColor>();

  ButtonTree() {
    button->Button = root->addComponent<engine::ui::Button>();
    button->ButtonBG = bg->addComponent<engine::ui::Sprite>();
    button->BtnLabel = label->addComponent<engine::ui::Label>();
    button->BtnIcon = icon->addComponent<engine::ui::Sprite>();
    badge->addComponent<engine::ui::Sprite>();
    // The targets must be set before a test applies styles, because the target decides whether a
    // tint takes the background's colours, the label's or none. The object it sits on does not
    // matter: bgTint sits on root but aims at bg.
    bgTint->tweenTarget = bg;
    labelTint->tweenTarget = label;
    badgeTint->tweenTarget = badge;
    // No style in the tests uses this colour, so a style that spilled over to the badge would
    // show.
    badgeTint->pressed = Hex("123456");
  }
};

class Buttons : public ::testing::Test {
 protected:
  // Declared before the engine, so the capture is already there when the engine starts and is
  // still there when it shuts down.
  engine::testing::LogCapture log;
  engine::Engine engine{engine::Engine::Mode::Test};
};

TEST(ColourCodes, ParseTheHexNotationsAndAnythingElseIsWhite) {
  // Each pair of digits is one channel over 255: 5a is 90, so red is 90/255. Without an alpha pair
  // the alpha is 1.
  EXPECT_EQ(QBColorUtility::GetColor("5a93ea"), (Color{0x5a / 255.f, 0x93 / 255.f, 0xea / 255.f, 1}));
  // In the four-digit form each digit counts twice, so the final 8 is read as 88, which is
  // 136/255.
  EXPECT_EQ(QBColorUtility::GetColor("f008").a, 0x88 / 255.f);
  // A leading # is not part of the notation, and five digits fit none of the forms, so both give
  // white just as the empty code does.
  for (const char* bad : {"", "zzzzzz", "#5a93ea", "5a93e"}) EXPECT_EQ(QBColorUtility::GetColor(bad), Color::white()) << bad;
  using models = core::models::OnlineStatus;
  EXPECT_EQ(QBColorUtility::GetColorForOnlineStatus(models::Lobby), Hex("EC9800"));
  EXPECT_EQ(QBColorUtility::GetColorForOnlineStatus(models::InGame), Hex("F76868"));
  EXPECT_EQ(QBColorUtility::GetColorForOnlineStatus(models::Online), Hex("00C80E"));
  EXPECT_EQ(QBColorUtility::GetColorForOnlineStatus(models::Offline), Hex("C5C5C5"));
}

TEST_F(Buttons, EachTintTakesTheColoursOfItsTargetInEveryStateAndOthersKeepTheirs) {
  ButtonTree<CustomButton> tree;
  // The styles come in the order normal, pressed, disabled. Hover has none of its own and shares
  // the normal colours, as the second row below expects.
  tree.button->SetButtonStyles(ButtonStyle::GetButtonStyle("111111", "aaaaaa", "a1a1a1"),
                               ButtonStyle::GetButtonStyle("222222", "bbbbbb", "b1b1b1"),
                               ButtonStyle::GetButtonStyle("333333", "cccccc", "c1c1c1"));
  struct Case {
    State state;
    const char* bg;
    const char* text;
  } cases[] = {{State::Normal, "111111", "aaaaaa"}, {State::Hover, "111111", "aaaaaa"},
               {State::Pressed, "222222", "bbbbbb"}, {State::Disabled, "333333", "cccccc"}};
  for (const Case& c : cases) {
    EXPECT_EQ(tree.bgTint->colorOf(c.state), Hex(c.bg));
    EXPECT_EQ(tree.labelTint->colorOf(c.state), Hex(c.text));
  }
  // The badge hangs under the same root, but its tint aims at neither the background nor the
  // label, so it keeps its own pressed colour and its white default.
  EXPECT_EQ(tree.badgeTint->pressed, Hex("123456"));
  EXPECT_EQ(tree.badgeTint->defaultColor, Color::white());
  // The current state shows at once.
  EXPECT_EQ(tree.button->ButtonBG->color(), Hex("111111"));
  // EnableButton repaints by itself; neither UpdateButton nor a frame is needed before the
  // disabled colours show.
  tree.button->EnableButton(false);
  EXPECT_EQ(tree.button->ButtonBG->color(), Hex("333333"));
  EXPECT_EQ(tree.button->BtnLabel->color(), Hex("cccccc"));

  // New background colours wait for the next update.
  tree.button->SetButtonColor("444444", "555555", "666666");
  EXPECT_EQ(tree.button->ButtonBG->color(), Hex("333333"));
  // The button is still disabled, so the update brings out the third colour, 666666, and not the
  // normal 444444.
  tree.button->UpdateButton();
  EXPECT_EQ(tree.button->ButtonBG->color(), Hex("666666"));
}

TEST_F(Buttons, TapsReachTheCallbackAndEmptyTextsKeepWhatIsShown) {
  ButtonTree<CustomButton> tree;
  int taps = 0;
  tree.button->SetButton("Play", "Square_Jollivo", "play_icon", [&] { ++taps; });
  engine.runFrames(1);  // the button takes its object's taps once it has started
  tree.button->Button->click();
  EXPECT_EQ(taps, 1);
  tree.button->EnableButton(false);
  tree.button->Button->click();
  EXPECT_EQ(taps, 1);
  // ClickButton runs the callback even while the button is disabled, whereas the toolkit's click
  // above was dropped: taps goes 1, 1, 2.
  tree.button->ClickButton();
  EXPECT_EQ(taps, 2);

  // An empty text or sprite name means "keep the present one", so SetButton cannot be used to
  // clear a label or an icon.
  tree.button->SetButton("", "", "", nullptr);
  EXPECT_EQ(tree.button->BtnLabel->text(), "Play");
  EXPECT_EQ(tree.button->ButtonBG->spriteName(), "Square_Jollivo");
  EXPECT_EQ(tree.button->BtnIcon->spriteName(), "play_icon");
  // A size of 0 is not passed on to the label, which still reads 20, while 32 is taken as given.
  tree.button->SetButtonLabelFontSize(0);
  EXPECT_EQ(tree.button->BtnLabel->fontSize(), 20);
  tree.button->SetButtonLabelFontSize(32);
  EXPECT_EQ(tree.button->BtnLabel->fontSize(), 32);
}

TEST_F(Buttons, TheIconIsFittedToTheWidthElseToTheHeightKeepingItsAspect) {
  ButtonTree<CustomButton> tree;
  auto atlas = std::make_shared<engine::ui::Atlas>();
  atlas->sprites["coin"] = {40, 20};
  tree.button->BtnIcon->setAtlas(atlas);
  tree.button->BtnIcon->setWidth(7);
  tree.button->BtnIcon->setHeight(7);
  // The coin is 40 by 20, an aspect of 2. Width 60 gives height 60 / 2 = 30, even when a height of
  // 10 is asked for too. Width 0 falls back to the height, and 10 * 2 = 20 becomes the width. With
  // -1 for both the size is left alone.
  struct Case {
    int width, height, shownWidth, shownHeight;
  } cases[] = {{-1, -1, 7, 7}, {60, -1, 60, 30}, {60, 10, 60, 30}, {0, 10, 20, 10}};
  // The rows share one button and their order counts: the first expects the 7 by 7 set above, so
  // it has to run before a row that resizes the icon.
  for (const Case& c : cases) {
    tree.button->SetButtonIcon("coin", c.width, c.height);
    EXPECT_EQ(tree.button->BtnIcon->width(), c.shownWidth) << c.width << "x" << c.height;
    EXPECT_EQ(tree.button->BtnIcon->height(), c.shownHeight) << c.width << "x" << c.height;
  }
}

TEST_F(Buttons, AResizingButtonIsAtLeastTheMinimumWideAndWidensWithALongLabel) {
  ButtonTree<ResizingCustomButton> tree;
  // Two glyphs of 10 would need only 20, so the minimum of 100 applies.
  tree.button->SetButtonLabel("OK");
  EXPECT_EQ(tree.button->BtnLabel->width(), 100);
  tree.button->SetButtonLabel("Invite all your friends");  // 23 glyphs of 10
  EXPECT_EQ(tree.button->BtnLabel->width(), 230);
  // The width is worked out afresh from the new text, so a button that has grown to 230 shrinks
  // back to the minimum.
  tree.button->SetButtonLabel("No");
  EXPECT_EQ(tree.button->BtnLabel->width(), 100);
}

TEST_F(Buttons, AnAlertButtonTakesTheStyleAndSpriteOfItsType) {
  ButtonTree<AlertButton> tree;
  tree.button->SetAlertButton("Retry", AlertButtonType::Alert, nullptr);
  EXPECT_EQ(tree.button->ButtonBG->spriteName(), "Square_Jollivo");
  EXPECT_EQ(tree.button->ButtonBG->color(), Hex("5a93ea"));
  EXPECT_EQ(tree.button->BtnLabel->color(), Color::white());
  EXPECT_EQ(tree.button->BtnLabel->text(), "Retry");
  // Changing the type restyles at once, without UpdateButton. The same 5a93ea that filled the
  // Alert button becomes the label's colour on Dismiss.
  tree.button->SetAlertButtonType(AlertButtonType::Dismiss);
  EXPECT_EQ(tree.button->ButtonType, AlertButtonType::Dismiss);
  EXPECT_EQ(tree.button->ButtonBG->spriteName(), "Square_Outline");
  EXPECT_EQ(tree.button->BtnLabel->color(), Hex("5a93ea"));
}

}  // namespace
}  // namespace quenbrook::testing
