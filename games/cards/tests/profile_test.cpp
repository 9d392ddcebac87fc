// The card game's player widget in the meme scene: names cut or whole and always as text, the
// local player's rendered avatar cropped (never a download), another player's picture from
// the content host's stand-in over TLS with the built-in avatar standing in, the tick mark and
// the score label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/JsonText.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "social/AvatarDisplay.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using Picture = std::shared_ptr<engine::Texture>;

// Builds player widgets in the open scene, feeds them player records or server replies and
// compares the texture and text they end up with. Pictures come from three places: the store's
// built-in avatars, a test renderer that holds its callbacks until told to deliver, and a local
// content host that counts requests. Which source a widget uses depends on whether the record is
// the local player's and on its picture address. The fixture installs the renderer before the
// scene opens and takes it out before the scene goes.
constexpr const char* kPicture = "/jollivo/share/invite_room.png";

// Renders that arrive when the test says, as the app's renderer's do a frame or more later.
struct LaterRenders : quenbrook::AvatarRenderer {
  // Keeps the callback without running it, so a test can look at the widget while the render is
  // still outstanding. A request made for anyone but the local player fails the test.
  void FetchAvatarRender(bool isMyPlayer, RenderDone callback) override {
    EXPECT_TRUE(isMyPlayer);
    waiting.push_back(std::move(callback));
  }
  // Each callback can run once, so it is moved out and the list is emptied; another delivery needs
  // a new request. All waiting callers get the same picture, and null is allowed.
  void Deliver(Picture picture) {
    for (RenderDone& callback : waiting) std::move(callback).Run(picture);
    waiting.clear();
  }
  std::vector<RenderDone> waiting;
};

class PlayerWidget : public CardSceneWithPictures {
 protected:
  void SetUp() override {
    CardSceneWithPictures::SetUp();
    quenbrook::AvatarRenderer::SetInstance(&renders);
    Open();
    store = Tullimo::ProfileManager::Instance();
    // The position in this list is what a record's pAvatarLoc refers to. The widths differ, 10 to
    // 14, but the tests compare pointers.
    for (int i = 0; i < 5; ++i) store->_AavatarImages.push_back(std::make_shared<engine::Texture>(10 + i, 10));
  }
  void TearDown() override {
    // Finishes the requests still waiting while the scene and its widgets exist. The shared
    // pointer is then cleared because `renders` is a member and dies with the fixture.
    renders.Deliver(nullptr);
    quenbrook::AvatarRenderer::SetInstance(nullptr);
    CardSceneWithPictures::TearDown();
  }
  // A widget as the screens lay it out: picture, name, score and a tick mark.
  Handle<Tullimo::Profile> Widget() {
    // The parent belongs to the opened scene, so Widget can be called only after Open.
    Handle<GameObject> object = GameObject::create("Player", *GameObject::find("TL_Main/Screens"));
    object->addComponent<engine::ui::Sprite>()->setSize(100, 100);
    auto widget = object->addComponent<Tullimo::Profile>();
    widget->picture = GameObject::create("Picture", *object)->addComponent<engine::ui::TextureWidget>();
    widget->name_lbl = GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
    // The label may grow with its text, so a shortened name comes from the widget and not from a
    // lack of room.
    widget->name_lbl->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
    widget->score_lbl = GameObject::create("Score", *object)->addComponent<engine::ui::Label>();
    // Not assigned to the widget: it finds its tick mark by this name, as the later check of
    // pTickImage shows.
    GameObject::create("tick_img", *object);
    Run(kFrame);
    return widget;
  }
  static ProfileInfo Player(const std::string& name, const std::string& url, int avatar, bool me = false) {
    ProfileInfo info;
    info.pId = me ? "me" : "p-" + name;
    info.pUsername = name;
    info.pPicUrl = url;
    info.pAvatarLoc = avatar;
    info.pIsMe = me;
    return info;
  }
  Picture Shown(const Handle<Tullimo::Profile>& widget) const { return widget->picture->texture(); }

  LaterRenders renders;
  Handle<Tullimo::ProfileManager> store;
};

TEST_F(PlayerWidget, NamesOfElevenUnitsStayWholeLongerOnesShowTenAndDotsAndMarkupIsText) {
  struct Case {
    const char* name;
    bool longName;
    const char* shown;
  } cases[] = {{"ABCDEFGHIJK", false, "ABCDEFGHIJK"},
               {"ABCDEFGHIJKL", false, "ABCDEFGHIJ..."},
               {"ABCDEFGHIJKL", true, "ABCDEFGHIJKL"},
               {"[b]Bo[/b]", false, "[b]Bo[/b]"}};
  // Eleven characters stay whole. Twelve become ten plus three dots, unless canShowLongName is
  // set. "[b]Bo[/b]" has nine and is printed with its brackets, so markup is not interpreted.
  for (const Case& c : cases) {
    auto widget = Widget();
    widget->canShowLongName = c.longName;
    ProfileInfo info = Player(c.name, "undefined", 1);
    widget->SetProfileInfo(&info, false, true);
    EXPECT_EQ(widget->name_lbl->printedText(), c.shown) << c.name;
  }
}

TEST_F(PlayerWidget, TheLocalPlayerShowsTheBuiltInAvatarThenTheCroppedRenderAndNeverDownloads) {
  auto widget = Widget();
  // The record carries a working picture address on purpose: the zero requests at the end then
  // show that being the local player rules out the download.
  ProfileInfo me = Player("Me", content.host.url(kPicture), 2, true);
  widget->SetProfileInfo(&me, true, true);
  EXPECT_EQ(Shown(widget), store->_AavatarImages[2]) << "at once";
  ASSERT_EQ(renders.waiting.size(), 1u);

  // A render with nothing visible keeps the built-in picture.
  renders.Deliver(std::make_shared<engine::Texture>(8, 8));
  EXPECT_EQ(Shown(widget), store->_AavatarImages[2]);
  // The delivery above used up the waiting callback, so the widget has to ask again before a
  // second render can reach it.
  widget->UpdateAvatar();
  auto render = std::make_shared<engine::Texture>(10, 10);
  // One opaque pixel at (3, 7) in a 10 by 10 picture: cropped to what is visible, 1 by 1 remains.
  render->setPixel(3, 7, engine::Color32{1, 2, 3, 255});
  renders.Deliver(render);
  ASSERT_TRUE(Shown(widget));
  EXPECT_EQ(Shown(widget)->width(), 1);
  EXPECT_EQ(Shown(widget)->height(), 1);
  // Gives a wrongly started download half a second to reach the host before the requests are
  // counted.
  Run(0.5);
  EXPECT_EQ(content.host.requestCount(kPicture), 0u);
}

TEST_F(PlayerWidget, AnotherPlayersPictureIsDownloadedOnceUnlessUndefinedAndAFailureShowsTheBuiltInAvatar) {
  auto undefinedOne = Widget();
  // The text "undefined" in place of an address means no picture, so the built-in avatar is shown
  // straight away.
  ProfileInfo none = Player("Ann", "undefined", 3);
  undefinedOne->SetProfileInfo(&none, true, true);
  EXPECT_EQ(Shown(undefinedOne), store->_AavatarImages[3]);

  auto pictured = Widget();
  ProfileInfo ann = Player("Ann", content.host.url(kPicture), 3);
  pictured->SetProfileInfo(&ann, true, true);
  // A texture other than the built-in one marks the end of the download; a null texture doesn't
  // count.
  ASSERT_TRUE(RunUntil([&] { return Shown(pictured) && Shown(pictured) != store->_AavatarImages[3]; }));
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);
  auto again = Widget();
  again->SetProfileInfo(&ann, true, true);
  // The same pointer, not just an equal picture, and without a wait in between: the second widget
  // takes the stored texture and the host's count stays at 1.
  EXPECT_EQ(Shown(again), Shown(pictured)) << "from the store's cache, at once";
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);

  content.host.failPath("/jollivo/share/missing.png", 404);
  auto failed = Widget();
  ProfileInfo bo = Player("Bo", content.host.url("/jollivo/share/missing.png"), 4);
  failed->SetProfileInfo(&bo, true, true);
  // The built-in avatar could be up before the download has failed, so the test first makes sure
  // that the request reached the host.
  ASSERT_TRUE(RunUntil([&] { return content.host.requestCount("/jollivo/share/missing.png") == 1; }));
  ASSERT_TRUE(RunUntil([&] { return Shown(failed) == store->_AavatarImages[4]; }));
}

TEST_F(PlayerWidget, TheTickFollowsTheRecordAndAnEmptyScoreRemovesItsLabelForGood) {
  auto widget = Widget();
  ProfileInfo marked = Player("Ann", "", 0);
  marked.mIsMarkedTick = true;
  widget->SetProfileInfo(&marked, false, false);
  ASSERT_TRUE(widget->pTickImage);
  EXPECT_TRUE(widget->pTickImage->activeSelf());
  // A second record without the mark has to switch the tick off again, as a widget can be given
  // one record after another.
  ProfileInfo plain = Player("Ann", "", 0);
  widget->SetProfileInfo(&plain, false, false);
  EXPECT_FALSE(widget->pTickImage->activeSelf());
  widget->SetProfileInfo(nullptr, true, true);
  EXPECT_EQ(widget->pProfileInfo.pUsername, "Ann") << "none changes nothing";

  widget->score = "120";
  widget->UpdateLabel();
  EXPECT_EQ(widget->score_lbl->printedText(), "120");
  EXPECT_EQ(widget->getComponent<engine::ui::Sprite>()->height(), Tullimo::Profile::kHeightWithScore);
  // An empty score destroys the label and makes the widget lower. The handle then tests false, and
  // a later score of "200" doesn't bring the label back.
  widget->score.clear();
  widget->UpdateLabel();
  EXPECT_FALSE(widget->score_lbl);
  EXPECT_EQ(widget->getComponent<engine::ui::Sprite>()->height(), Tullimo::Profile::kHeightWithoutScore);
  widget->score = "200";
  widget->UpdateLabel();
  EXPECT_FALSE(widget->score_lbl) << "gone for the widget's life";

  // A server profile whose avatar is no whole number changes nothing.
  widget->UpdateData(vintor::ParseJson(R"({"id":"x","username":"Zed","avatar":"two"})").object().get());
  EXPECT_EQ(widget->pProfileInfo.pUsername, "Ann");
  // Here the avatar is a number written as text. myAvatar is JSON inside a string: an array whose
  // object ends up in pAvatarMap, with charId as a key. The parsed reply lives until the end of
  // this statement, long enough for the raw pointer passed in.
  widget->UpdateData(vintor::ParseJson(R"({"id":"x","username":"Zed","avatar":"2","myAvatar":"[{\"charId\":\"3\"}]"})")
                         .object()
                         .get());
  EXPECT_EQ(widget->name_lbl->printedText(), "Zed");
  EXPECT_EQ(widget->pProfileInfo.pAvatarLoc, 2);
  ASSERT_TRUE(widget->pProfileInfo.pAvatarMap);
  EXPECT_TRUE(widget->pProfileInfo.pAvatarMap->find("charId"));
}

// The server's profile reply refreshes both widgets of the local player, and the store.
TEST_F(PlayerWidget, TheProfileReplyRefreshesBothLocalPlayerWidgets) {
  store->main_profile_img = Widget();
  store->side_profile_img = Widget();
  // The reply wraps the player in "profile" and gives the avatar as a number, not as text. Both
  // widgets are already registered in the store, so this one call must reach them as well as the
  // store's own id.
  store->updateProfile(*vintor::ParseJson(R"({"profile":{"id":"card-7","token":"t","avatar":3,"username":"Ann","photo":""}})").object());
  EXPECT_EQ(store->Id(), "card-7");
  for (const Handle<Tullimo::Profile>& widget : {store->main_profile_img, store->side_profile_img}) {
    EXPECT_EQ(widget->pProfileInfo.pId, "card-7");
    EXPECT_EQ(widget->pProfileInfo.pUsername, "Ann");
    EXPECT_EQ(widget->pProfileInfo.pAvatarLoc, 3);
  }
}

}  // namespace
}  // namespace jollivo::cards::testing
