#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Contrast.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

class ContrastTest : public ui::testing::UiTest {
 protected:
  ContrastTest() { Application::setScreenSize(360, 640); }

  // A card of `background` with a label of `ink` on it, at depth 1 over the card.
  Handle<ui::Label> card(const std::string& name, Color background, Color ink, float y) {
    Handle<ui::Sprite> box = sprite(name, 600, 120, 0, y);
    box->setColor(background);
    Handle<ui::Label> label = GameObject::create("Text", box->gameObject())->addComponent<ui::Label>();
    label->setOverflow(ui::Label::Overflow::ResizeFreely);
    label->setFontSize(40);
    label->setText("Play now");
    label->setColor(ink);
    label->setDepth(1);
    return label;
  }

  Renderer renderer{Renderer::Mode::Offscreen, 360, 640};
};

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
  EXPECT_NEAR(contrastRatio(Color::white(), Color::black()), 21, 0.01);
  EXPECT_NEAR(contrastRatio(Color::black(), Color::white()), 21, 0.01);
  EXPECT_NEAR(contrastRatio({0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.6f, 0.9f, 1}), 1, 1e-5);
  EXPECT_NEAR(contrastRatio(Color::white(), {0.5f, 0.5f, 0.5f, 1}), 3.98, 0.02);
}

// An ink from outside is shaded just enough to read: left as it is when it already does,
// darkened on a light background and lightened on a dark one, keeping its hue.
TEST(ContrastRatio, AnInkIsShadedJustEnoughToReadOnItsBackground) {
  const Color sky{0.008f, 0.533f, 0.820f, 1}, orange{1, 0.478f, 0.102f, 1}, navy{0.133f, 0.188f, 0.416f, 1};
  struct Case {
    Color ink, background;
    float ratio;
    bool kept;
  };
  for (const Case& c : {Case{sky, Color::white(), 3, true}, Case{sky, Color::white(), 4.5f, false},
                        Case{orange, Color::white(), 4.5f, false}, Case{orange, navy, 7, false},
                        Case{navy, Color::white(), 7, true}}) {
    const Color shaded = readableOn(c.ink, c.background, c.ratio);
    EXPECT_GE(contrastRatio(shaded, c.background), c.ratio);
    EXPECT_EQ(shaded == c.ink, c.kept);
    if (!c.kept) {
      EXPECT_LT(contrastRatio(shaded, c.background), c.ratio + 0.1f) << "no more than it takes";
    }
    // The same hue: the channels keep their order.
    EXPECT_EQ(shaded.r >= shaded.g, c.ink.r >= c.ink.g);
    EXPECT_EQ(shaded.g >= shaded.b, c.ink.g >= c.ink.b);
  }
  EXPECT_EQ(readableOn(Color{0.55f, 0.55f, 0.55f, 1}, Color{0.6f, 0.6f, 0.6f, 1}, 21), Color::black())
      << "past what any shade reaches: the end that reads best";
}

TEST_F(ContrastTest, EachVisibleLabelIsMeasuredAgainstThePixelsUnderItsText) {
  card("WhiteOnWhite", Color::white(), Color::white(), 450);
  card("DarkOnLight", {0.95f, 0.95f, 0.9f, 1}, {0.1f, 0.1f, 0.2f, 1}, 250);
  card("LightOnDark", {0.1f, 0.2f, 0.5f, 1}, Color::white(), 50);
  card("Faint", Color::black(), {1, 1, 1, 0.15f}, -150);  // white at 15 %: grey on black
  card("Covered", Color::white(), Color::white(), -350);
  Handle<ui::Sprite> over = sprite("Over", 700, 200, 0, -350);  // drawn over the card and its text
  over->setColor({0.3f, 0.3f, 0.3f, 1});
  over->setDepth(2);
  Handle<ui::Label> markup = card("RedTag", Color::white(), Color::white(), -550);
  markup->setSupportEncoding(true);
  markup->setText("[c][cc0000]Red text[-][/c]");  // its own red, not the white tint

  std::map<std::string, float> ratios;
  for (const LabelContrast& c : labelContrasts(renderer, ui::buildDrawList())) ratios[c.path] = c.ratio;
  EXPECT_FALSE(ratios.contains("UI Root/Covered/Text"));  // no pixel of it shows
  EXPECT_LT(ratios["UI Root/WhiteOnWhite/Text"], 1.5f);
  EXPECT_GT(ratios["UI Root/DarkOnLight/Text"], 10);
  EXPECT_GT(ratios["UI Root/LightOnDark/Text"], 7);
  EXPECT_LT(ratios["UI Root/Faint/Text"], 3);
  EXPECT_GT(ratios["UI Root/RedTag/Text"], 3);

  std::vector<std::string> low;
  for (const LabelContrast& c : lowContrast(renderer, ui::buildDrawList(), 3)) low.push_back(c.path + " " + c.text);
  EXPECT_EQ(low, (std::vector<std::string>{"UI Root/WhiteOnWhite/Text Play now", "UI Root/Faint/Text Play now"}));
}

// A label hidden under a button is not read through the button's own caption, which another
// colour draws inside the hidden label's rectangle.
TEST_F(ContrastTest, ALabelUnderAButtonIsNotMeasuredByTheButtonsCaption) {
  card("Hidden", Color::white(), Color::white(), 0);
  Handle<ui::Sprite> button = sprite("Button", 700, 200, 0, 0);
  button->setColor(Color::white());
  button->setDepth(2);
  Handle<ui::Label> caption = GameObject::create("Caption", button->gameObject())->addComponent<ui::Label>();
  caption->setOverflow(ui::Label::Overflow::ResizeFreely);
  caption->setFontSize(40);
  caption->setText("PLAY");
  caption->setColor({0.5f, 0.1f, 0.6f, 1});
  caption->setDepth(3);

  std::map<std::string, float> ratios;
  for (const LabelContrast& c : labelContrasts(renderer, ui::buildDrawList())) ratios[c.path] = c.ratio;
  EXPECT_FALSE(ratios.contains("UI Root/Hidden/Text")) << ratios["UI Root/Hidden/Text"];
  EXPECT_GT(ratios["UI Root/Button/Caption"], 4.5f);
}

// Body text reads at the stricter ratio, large text (big, or a little smaller in bold) at the
// lower one: grey on white at 3.5 : 1 is too faint for a small label only.
TEST_F(ContrastTest, LargeTextReadsAtTheLowerRatioAndBodyTextAtTheStricterOne) {
  const Color grey{0.52f, 0.52f, 0.52f, 1};  // 3.6 : 1 on white
  struct Case {
    const char* name;
    int size;
    bool bold, large;
  };
  const Case cases[] = {{"Body", 20, false, false},         {"BigBody", kLargeSize - 1, false, false},
                        {"Large", kLargeSize, false, true},  {"BoldSmall", kLargeBoldSize - 1, true, false},
                        {"BoldLarge", kLargeBoldSize, true, true}};
  float y = 500;
  for (const Case& c : cases) {
    Handle<ui::Label> label = card(c.name, Color::white(), grey, y -= 200);
    label->setFontSize(c.size);
    label->bold = c.bold;
  }
  std::map<std::string, LabelContrast> measured;
  for (const LabelContrast& c : labelContrasts(renderer, ui::buildDrawList())) measured[c.path] = c;
  std::vector<std::string> low;
  for (const LabelContrast& c : lowContrast(renderer, ui::buildDrawList(), 4.5f, 3)) low.push_back(c.path);
  for (const Case& c : cases) {
    const std::string path = std::string("UI Root/") + c.name + "/Text";
    ASSERT_TRUE(measured.contains(path)) << path;
    EXPECT_EQ(measured[path].large, c.large) << path;
    EXPECT_GT(measured[path].ratio, 3) << path;
    EXPECT_LT(measured[path].ratio, 4.5f) << path;
    EXPECT_EQ(std::count(low.begin(), low.end(), path), c.large ? 0 : 1) << path;
  }
}

}  // namespace
}  // namespace engine::render
