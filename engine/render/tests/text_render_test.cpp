/*
 * Draws labels through an offscreen renderer and judges them by the bounding box and amount of
 * bright pixels they leave, so no reference images are needed. The fixture's label() builds a
 * one-line label, and ink() draws the current tree, reads the frame back and measures it. Since
 * ink() scans the whole screen, whatever else is bright in the tree counts too, and a test must
 * remove or darken what it does not want measured. The font table test needs no renderer and
 * checks the name lookup directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/LabelFonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"

namespace engine::render {
namespace {

using ui::Label;

// A 720 x 1280 screen: one UI pixel is one screen pixel, UI (0, 0) is screen (360, 640).
class TextRenderTest : public ui::testing::UiTest {
 protected:
  TextRenderTest() { Application::setScreenSize(720, 1280); }

  // Where the ink of the frame lies: its box in UI pixels, and how many pixels it has.
  struct Ink {
    // The bounds start inside out so that the first bright pixel replaces all four. A blank frame
    // leaves them that way with pixels at 0, so check pixels before trusting the box.
    int left = 100000, right = -100000, bottom = 100000, top = -100000, pixels = 0;
  };
  Ink ink() {
    renderer.draw(ui::buildDrawList());
    auto frame = renderer.readPixels();
    Ink found;
    for (int y = 0; y < frame->height(); ++y)
      for (int x = 0; x < frame->width(); ++x)
        if (frame->pixel(x, y).r > 128) {
          // The + 1 makes right and top exclusive: one bright pixel at screen x 360 gives left 0
          // and right 1, a width of 1.
          found.left = std::min(found.left, x - 360), found.right = std::max(found.right, x - 360 + 1);
          found.bottom = std::min(found.bottom, y - 640), found.top = std::max(found.top, y - 640 + 1);
          ++found.pixels;
        }
    return found;
  }
  Handle<Label> label(const std::string& text, int width, ui::Pivot pivot) {
    Handle<Label> made = GameObject::create("Text", *rootObject)->addComponent<Label>();
    made->setOverflow(Label::Overflow::ClampContent);
    made->setPivot(pivot);
    made->setSize(width, 40);
    made->setFontSize(40);
    made->setText(text);
    return made;
  }

  // This size must match the screen size set in the constructor, and the 360 and 640 that ink()
  // subtracts are half of it.
  Renderer renderer{Renderer::Mode::Offscreen, 720, 1280};
};

TEST_F(TextRenderTest, ALineSitsWhereItsAlignmentPutsItInsideTheWidthLayoutGaveIt) {
  // Automatic takes the side from the pivot; the last row sets the two against each other, and the
  // explicit alignment has to win.
  struct Case {
    const char* name;
    ui::Pivot pivot;
    Label::Alignment alignment;
    float side;  // 0: against the left edge, 0.5: in the middle, 1: against the right
  } cases[] = {
      {"left pivot", ui::Pivot::Left, Label::Alignment::Automatic, 0},
      {"centre pivot", ui::Pivot::Center, Label::Alignment::Automatic, 0.5f},
      {"right pivot", ui::Pivot::Right, Label::Alignment::Automatic, 1},
      {"right aligned on a centre pivot", ui::Pivot::Center, Label::Alignment::Right, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle<Label> text = label("Play", 400, c.pivot);
    text->alignment = c.alignment;
    const ui::Corners corners = text->localCorners();  // round its pivot, at (0, 0)
    const Rect box = Rect::minMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    const Ink found = ink();
    ASSERT_GT(found.pixels, 50);
    // Four glyphs of the fixed metric are 80 UI pixels; the drawn line fits in them.
    EXPECT_LE(found.right - found.left, 80);
    // Slack is the free width beside the ink. With a 400 wide box and 76 of ink it is 324, so a
    // centred line should start 162 from the box's left edge.
    const float slack = box.width - float(found.right - found.left);
    EXPECT_NEAR(float(found.left) - box.xMin(), slack * c.side, 6);
    EXPECT_GE(found.bottom, box.yMin());
    EXPECT_LE(found.top, box.yMax());
    // Without this the next case's ink() would measure both labels together.
    destroyImmediate(text->gameObject());
  }
}

TEST_F(TextRenderTest, AWideTextIsShrunkIntoItsLineAndABoldLabelInksMore) {
  Handle<Label> wide = label("WWWWWWWW", 1000, ui::Pivot::Left);
  const Ink regular = ink();
  EXPECT_LE(regular.right - regular.left, 8 * 20);  // no wider than layout's 8 x 20
  EXPECT_GE(regular.right - regular.left, 8 * 20 - 12);
  wide->bold = true;
  EXPECT_GT(ink().pixels, regular.pixels * 5 / 4);
  // Cleared so that the extra ink in the next check can come only from the font's name.
  wide->bold = false;
  wide->font = "Poppins-Bold";  // a bold name draws bold
  EXPECT_GT(ink().pixels, regular.pixels * 5 / 4);
}

TEST(LabelFontTable, MapsTheNamesDocumentsGiveToTheShippedFamilies) {
  struct Case {
    const char* name;
    bool bold;
    std::string_view family;
    bool drawnBold;
  } cases[] = {{"", false, "DejaVuSans", false},
               {"Poppins-Medium", false, "DejaVuSans", false},
               {"Poppins-Medium", true, "DejaVuSans", true},
               {"Poppins-Bold", false, "DejaVuSans", true},
               {"Mono", false, "DejaVuSansMono", false},
               {"Not-A-Font", false, "DejaVuSans", false}};
  for (const Case& c : cases) {
    const LabelFont font = labelFontFor(c.name, c.bold);
    EXPECT_EQ(font.family, c.family) << c.name;
    EXPECT_EQ(font.bold, c.drawnBold) << c.name;
  }
}

TEST_F(TextRenderTest, AFocusedFieldShowsItsTextOrItsHintWithACaret) {
  Handle<ui::Sprite> box = tappable("Name", 400, 80, 0, 0);
  // Black keeps the box out of ink(), which counts only pixels with red above 128.
  box->setColor(Color::black());
  Handle<ui::InputField> field = box->gameObject().addComponent<ui::InputField>();
  field->label = GameObject::create("Text", box->gameObject())->addComponent<Label>();
  field->label->setPivot(ui::Pivot::Left);
  field->label->transform().setLocalPosition({-190, 0, 0});
  field->label->setOverflow(Label::Overflow::ResizeFreely);
  field->label->setFontSize(40);
  field->label->setDepth(1);
  field->setDefaultText("Your name");
  // ink() draws but does not advance the engine, so a frame is run after each change to the field
  // before measuring.
  engine.runFrames(1);

  const Ink hint = ink();  // unfocused: the hint, no caret
  ASSERT_GT(hint.pixels, 50);
  EXPECT_NEAR(hint.left, -190, 4);
  field->setFocus(true);
  engine.runFrames(1);
  const Ink caretOnHint = ink();  // the caret at the start, left of the hint
  EXPECT_LT(caretOnHint.left, hint.left);
  // The text starts at -190, so the caret may reach at most 8 pixels to its left, still inside the
  // box's edge at -200.
  EXPECT_GE(caretOnHint.left, -198);

  field->setValue("Al");
  engine.runFrames(1);
  const Ink typed = ink();
  const int typedRight = typed.right;
  field->setFocus(false);
  engine.runFrames(1);
  const Ink unfocused = ink();
  // Both measurements hold the same text, so the difference in their right edges is the caret
  // alone.
  EXPECT_GT(typedRight, unfocused.right);  // the caret after the text
  EXPECT_LE(typedRight, unfocused.right + 8);
  EXPECT_LT(unfocused.right, -190 + 2 * 20 + 1);  // "Al" inside its two glyphs
}

}  // namespace
}  // namespace engine::render
