// Reading one drawn item out of a screen's dump: its rectangle, a label's text, and a picture
// widget only once its picture is there.
#include <gtest/gtest.h>

#include <tuple>

#include "devserver/testing/Commands.h"

namespace devserver::testing {
namespace {

// Runs DrawnAt over a hand-written dump, with no app process, and checks a table of paths for
// presence, kind and text, then one item's rectangle.
TEST(DrawnAt, APictureWidgetIsDrawnOnlyOnceItsPictureIsThereAndALabelReadsItsText) {
  const std::vector<std::string> dump = {
      R"(List/Empty texture 10,20 96x96)",
      R"(List/Empty/Label label 10,130 96x30 "Empty \"one\"")",
      R"(List/Icon texture 110,20 96x96 texture "deck_3.png")",
      R"(List/Framed texture 210,20 96x96 texture "deck_4.png" button enabled)",
      R"(List/Bubble sprite 0,0 300x40 sprite "Bubble")",
  };
  struct Case {
    std::string path;
    // False for "List", which only begins other paths and has no line itself, and for
    // "List/Empty", whose texture line ends at its size.
    bool drawn;
    // A picture's quoted name is not its text, so text stays empty there.
    std::string kind, text;
  } cases[] = {
      {"List/Empty", false, "", ""},
      {"List/Empty/Label", true, "label", "Empty \"one\""},
      {"List/Icon", true, "texture", ""},
      {"List/Framed", true, "texture", ""},
      {"List/Bubble", true, "sprite", ""},
      {"List", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<DrawnItem> item = DrawnAt(dump, c.path);
    ASSERT_EQ(item.has_value(), c.drawn);
    // An item rightly absent has no fields to compare.
    if (!item) continue;
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->text, c.text);
  }
  const std::optional<DrawnItem> icon = DrawnAt(dump, "List/Icon");
  ASSERT_TRUE(icon);
  // From "110,20 96x96"; whole numbers this small are exact as floats.
  EXPECT_EQ(std::tuple(icon->x, icon->y, icon->w, icon->h), std::tuple(110.0f, 20.0f, 96.0f, 96.0f));
}

}  // namespace
}  // namespace devserver::testing
