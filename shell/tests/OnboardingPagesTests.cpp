#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/JsonText.h"
#include "shell/catalogue/OnboardPopupInfo.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

using OnboardingPages = ShellTest;

std::vector<std::string> Headers(const std::vector<std::shared_ptr<PageInfo>>& pages) {
  std::vector<std::string> headers;
  for (const auto& page : pages) headers.push_back(page->Header());
  return headers;
}

TEST_F(OnboardingPages, PagesComeSortedAndTheCarouselsGetTheFtueOnes) {
  Ship("onboarding", R"({"onboarding":[
    {"header":"Three","sort":3,"type":"ftue","c":"FF0000"},
    {"header":"Game","sort":0,"type":"ingame"},
    {"header":"One","desc":"Hello","sort":1,"type":"ftue","img":"Onboarding/one","w":640,"h":"480",
     "btn":{"txt":"Next","def_col":"00FF00","press_col":"008800","dis_col":"777777"}},
    "not a page",
    {"header":"Two","sort":2,"type":"FTUE","c":"#FF0000"}]})");
  EXPECT_EQ(Headers(PageInfoConfig::AllPages()), (std::vector<std::string>{"Game", "One", "Two", "Three"}));
  EXPECT_EQ(Headers(PageInfoConfig::GetPages(PageInfoConfig::FTUEType)), (std::vector<std::string>{"One", "Three"}));
  EXPECT_EQ(Headers(PageInfoConfig::GetPages(PageInfoConfig::IngameType)), (std::vector<std::string>{"Game"}));

  auto pages = PageInfoConfig::AllPages();
  const auto& one = pages[1];
  EXPECT_EQ(one->Desc(), "Hello");
  EXPECT_EQ(one->Image(), "Onboarding/one");
  EXPECT_EQ(one->Width(), 640);
  EXPECT_EQ(one->Height(), 480);
  ASSERT_TRUE(one->HasButtonConfigDetails());
  auto button = one->ButtonConfigDetails();
  EXPECT_EQ(button->Text(), "Next");
  EXPECT_EQ(button->DefaultColor(), "00FF00");
  EXPECT_EQ(button->PressedColor(), "008800");
  EXPECT_EQ(button->DisabledColor(), "777777");
  EXPECT_FALSE(pages[3]->HasButtonConfigDetails());

  // Background colours: hex digits without "#"; anything else is white.
  EXPECT_EQ(pages[3]->BGColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(pages[2]->BGColor(), engine::Color::white());
  EXPECT_EQ(one->BGColor(), engine::Color::white());
}

TEST_F(OnboardingPages, BadPageDocumentsAreLoggedAndLoseNoPages) {
  EXPECT_TRUE(PageInfoConfig::AllPages().empty());  // none shipped

  // A position that is no number keeps every page where the document has it.
  Ship("onboarding", R"({"onboarding":[{"header":"B","sort":2},{"header":"A","sort":"first"},{"header":"C","sort":1}]})");
  PageInfoConfig::Instance()->Refresh();
  EXPECT_EQ(Headers(PageInfoConfig::AllPages()), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_TRUE(log.contains("stay in the document's order"));

  // An unreadable saved copy gives way to the shipped pages and is left as it is.
  Ship("onboarding", R"({"onboarding":[{"header":"Shipped","sort":1}]})");
  Save("onboarding", R"({"onboarding":[{"header":)");
  PageInfoConfig::Instance()->Refresh();
  EXPECT_EQ(Headers(PageInfoConfig::AllPages()), (std::vector<std::string>{"Shipped"}));
  EXPECT_TRUE(std::filesystem::exists(folders.data / "Quenbrook/jsons/onboarding"));

  Save("onboarding", R"({"onboarding":[{"header":"Saved","sort":1}]})");
  PageInfoConfig::Instance()->Refresh();
  EXPECT_EQ(Headers(PageInfoConfig::AllPages()), (std::vector<std::string>{"Saved"}));
}

TEST_F(OnboardingPages, PopupsShowBelowUnlessTheyNameAnotherSideAndMayHaveNoOffset) {
  struct Case {
    const char* popup;
    int direction;
  };
  const Case cases[] = {{R"({})", 2}, {R"({"disp_dir":0})", 2}, {R"({"disp_dir":-1})", 2},
                        {R"({"disp_dir":1})", 1}, {R"({"disp_dir":3})", 3}, {R"({"disp_dir":4})", 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(OnboardPopupInfo(vintor::ParseJson(c.popup).object()).PopupDisplayDirection(), c.direction) << c.popup;
  }
  OnboardPopupInfo plain(vintor::ParseJson(R"({"header":"Hi","desc":"There","btn":"OK"})").object());
  EXPECT_EQ(plain.Header() + plain.Description() + plain.Button(), "HiThereOK");
  EXPECT_FALSE(plain.HasOffset());
  EXPECT_EQ(plain.Offset(), nullptr);
  OnboardPopupInfo placed(vintor::ParseJson(R"({"offset":{"y":12.5}})").object());
  ASSERT_TRUE(placed.HasOffset());
  EXPECT_EQ(placed.Offset()->ToVector3(), (engine::Vector3{0, 12.5f, 0}));
}

}  // namespace
}  // namespace quenbrook::testing
