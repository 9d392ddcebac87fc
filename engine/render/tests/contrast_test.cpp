#include <gtest/gtest.h>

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

TEST_F(ContrastTest, EachVisibleLabelIsMeasuredAgainstThePixelsUnderItsText) {
  card("WhiteOnWhite", Color::white(), Color::white(), 450);
  card("DarkOnLight", {0.95f, 0.95f, 0.9f, 1}, {0.1f, 0.1f, 0.2f, 1}, 250);
  card("LightOnDark", {0.1f, 0.2f, 0.5f, 1}, Color::white(), 50);
  card("Faint", Color::black(), {1, 1, 1, 0.15f}, -150);  // white at 15 %: grey on black
  Handle<ui::Label> covered = card("Covered", Color::white(), Color::white(), -350);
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

}  // namespace
}  // namespace engine::render
