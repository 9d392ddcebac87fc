/*
 * Tests the device, colour, arithmetic, picture and tween helpers of Util. The pure functions are
 * compared with worked values, while the picture tests write files into the app's folders and
 * serve others from a local HTTP server, so that the request count tells which source was used.
 * Downloads finish in real time and are awaited with runUntilReal; tweens follow engine time and
 * are driven with runFor. Util and Application keep static state, which the fixtures clear so that
 * it does not leak from one test into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "NetworkTest.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "framework/UtilDevice.h"
#include "framework/UtilPictures.h"

namespace vintor {
namespace {

using engine::Color;

TEST(Colours, HexCodesAndTheirText) {
  struct Case {
    const char* code;
    Color colour;
  };
  const Color white = Color::white();
  // Codes of three or four digits double each digit: 0F08 means 00FF0088, and hex 88 is 136. FF00
  // is therefore read as four digits, yellow with zero alpha, not as a cut-off longer code.
  // Without alpha digits the colour is opaque. A bad digit, a leading # or another length gives
  // white.
  for (const Case& c : std::vector<Case>{{"FF0000", {1, 0, 0, 1}},
                                         {"F00", {1, 0, 0, 1}},
                                         {"f00", {1, 0, 0, 1}},
                                         {"00FF0080", {0, 1, 0, 128 / 255.0f}},
                                         {"0F08", {0, 1, 0, 136 / 255.0f}},
                                         {"GG0000", white},
                                         {"#FF0000", white},
                                         {"FF00", {1, 1, 0, 0}},
                                         {"FF000", white},
                                         {"", white}})
    EXPECT_EQ(Util::GetColor(c.code), c.colour) << c.code;
  EXPECT_EQ(Util::GetColorByCode(""), white);
  EXPECT_EQ(Util::GetColorByCode("AAE814FF"), Util::GetColor("AAE814FF"));

  EXPECT_EQ(Util::GetRGBAColorString(white), "FFFFFFFF");
  EXPECT_EQ(Util::GetRGBAColorString(Util::GetColor("AAE81480")), "AAE81480");
  // By channel: 2 is held to FF, -1 to 00, 0.5 rounds down to 00 and 1.5 up to 02.
  EXPECT_EQ(Util::GetRGBAColorString({2, -1, 0.5f / 255, 1.5f / 255}), "FF000002");  // clamped; halves to even
}

class Screen : public ::testing::Test {
 protected:
  // The screen size is global to the application, so a size set here would otherwise stay for
  // later tests.
  ~Screen() override { engine::Application::reset(); }
};

TEST_F(Screen, PanelWidthsAtTheUisVirtualHeight) {
  engine::Application::setScreenSize(1280, 720);
  EXPECT_EQ(Util::GetActualPanelWidth(0), 1280);
  EXPECT_EQ(Util::uiScreenHeight(), 720);
  engine::Application::setScreenSize(2400, 1080);
  // The width is scaled to a virtual height of 720: 2400 * 720 / 1080 = 1600. The argument is then
  // taken off in virtual units, so 100 leaves 1500.
  EXPECT_EQ(Util::GetActualPanelWidth(0), 1600);
  EXPECT_EQ(Util::GetActualPanelWidth(100), 1500);
  EXPECT_FLOAT_EQ(Util::uiScreenWidth(), 1600);
  EXPECT_FLOAT_EQ(Util::GetScale(100).x, 1500 * 0.00305f);
  EXPECT_EQ(Util::GetScale(100).x, Util::GetScale(100).y);
}

TEST(Arithmetic, LaunchArcsAndVectors) {
  EXPECT_FLOAT_EQ(Util::AngleOfProjectile(10, 10), std::atan(1.0f));
  engine::Vector2 point = Util::GetTrajectoryCoordinate(2, 10, 5, 9.8f);
  EXPECT_FLOAT_EQ(point.x, 2);
  // With these numbers x / 10 is the time, 0.2, so y = 0.2 * 5 - 4.9 * 0.04 = 0.804.
  EXPECT_FLOAT_EQ(point.y, 2 * 5 / 10.0f - 4.9f * 4 / 100.0f);
  EXPECT_EQ(Util::GetNumCoins(23.9f), 9);
  // The bound belongs to the higher step: 23.9 still gives 9, 24 already 11.
  EXPECT_EQ(Util::GetNumCoins(24), 11);
  EXPECT_EQ(Util::GetNumCoins(26), 13);
  EXPECT_EQ(Util::GetIntervalLength(25, 10, 2), 25);   // 25*10*2/2/10
  // The divisor d follows the first argument, 10 for 25 and 12 for 30, so the result stays 25:
  // 30*10*2/2/12.
  EXPECT_EQ(Util::GetIntervalLength(30, 10, 2), 25);   // d = 12
  EXPECT_EQ(Util::GetIntervalLength(20, 10, 3), 16);   // floor(16.67), d = 8
  EXPECT_EQ(Util::UpdateVector3({9, 9, 9}, 1, 2, 3), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(Util::UpdateVector4({9, 9, 9, 9}, 1, 2, 3, 4), (engine::Vector4{1, 2, 3, 4}));
}

class DeviceAndPictures : public testing::NetworkTest {
 protected:
  // The id is cached for the whole process, so it is dropped before and after each test; otherwise
  // the test below could find it filled already.
  DeviceAndPictures() { Util::ForgetAdvertisingId(); }
  ~DeviceAndPictures() override { Util::ForgetAdvertisingId(); }
};

TEST_F(DeviceAndPictures, TheAdvertisingIdIsAskedForOnceAndThenKept) {
  engine::ApplicationSettings settings;
  settings.dataPath = folders.data;
  settings.cachePath = folders.cache;
  settings.advertisingId = "ad-1";
  settings.systemLanguage = "English";
  engine::Application::configure(settings);
  EXPECT_EQ(Util::DeviceId(), engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(Util::DeviceLanguage(), "English");
  EXPECT_FALSE(Util::IsIPhoneX());
  EXPECT_FALSE(Util::IsAppInstalled("com.whatsapp"));  // off Android

  std::vector<std::string> answers;
  // A null callback is allowed and still starts the request. The answer takes engine frames, hence
  // the empty value right after it.
  Util::GetAdvertisingId(nullptr);  // start-up fills the cache
  EXPECT_EQ(Util::AdvertisingId(), std::nullopt);
  engine.runFrames(2);
  EXPECT_EQ(Util::AdvertisingId(), "ad-1");
  Util::GetAdvertisingId([&](const std::string& id) { answers.push_back(id); });
  EXPECT_EQ(answers, std::vector<std::string>{"ad-1"});  // at once, from the cache
}

TEST_F(DeviceAndPictures, APackagedPictureIsShownWithoutTheNetwork) {
  engine::Texture tile(8, 4);
  testing::AppFolders::write(folders.resources / "GameTiles" / "quiz.png", tile.encodeToPNG());
  // Served as well, with an empty body, so that a needless download would reach the server and be
  // counted.
  server.serve("/GameTiles/quiz.png", 200, "");
  auto widget = engine::GameObject::create("Tile")->addComponent<engine::ui::TextureWidget>();
  auto spinner = engine::GameObject::create("Spinner");
  // Starts hidden, so a helper that turned it on for a download would be noticed.
  spinner->setActive(false);
  std::vector<bool> shown;
  // A name that is a packaged picture once its extension is off.
  Util::SetOrDownloadTexture("GameTiles/quiz.png", widget, spinner, [&](bool ok) { shown.push_back(ok); });
  EXPECT_EQ(shown, std::vector<bool>{true});
  ASSERT_TRUE(widget->texture());
  EXPECT_EQ(widget->texture()->width(), 8);
  EXPECT_FALSE(spinner->activeSelf());  // not touched
  // No job comes back when the packaged picture is enough; a caller that waits on the result must
  // expect null.
  EXPECT_EQ(Util::DownloadTexture("GameTiles/quiz.png", widget, spinner, nullptr), nullptr);
  // Gives a stray request real time to arrive; without the wait the count of zero would prove
  // little.
  runRealFor(0.05);
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(DeviceAndPictures, APackagedPictureWhosePixelsAreTornIsDownloadedInItsPlace) {
  // A sound header (4 x 4) over pixels cut off after it: sized at once, broken when decoded.
  const std::string png = engine::Texture(4, 4).encodeToPNG();
  // The served picture is 6 wide and the packaged one 4, so the width alone tells which one is
  // shown.
  server.serve("/GameTiles/quiz.png", 200, engine::Texture(6, 2).encodeToPNG(), "image/png");
  const std::string url = server.url("/GameTiles/quiz.png");
  // The whole URL serves as a relative path under the resources. Normalising it folds the double
  // slash after the scheme into one, which gives a valid nested file path.
  testing::AppFolders::write(folders.resources / std::filesystem::path(url).lexically_normal(), png.substr(0, 40));
  // Both entry points must fall back to the download: the direct call first, then the one that
  // returns a job.
  for (bool viaJob : {false, true}) {
    SCOPED_TRACE(viaJob);
    auto widget = engine::GameObject::create("Tile")->addComponent<engine::ui::TextureWidget>();
    std::vector<bool> shown;
    auto done = [&](bool ok) { shown.push_back(ok); };
    if (viaJob)
      EXPECT_NE(Util::DownloadTexture(url, widget, {}, done), nullptr);
    else
      Util::SetOrDownloadTexture(url, widget, {}, done);
    ASSERT_TRUE(runUntilReal([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<bool>{true});
    ASSERT_TRUE(widget->texture());
    EXPECT_EQ(widget->texture()->width(), 6) << "the downloaded picture, not the torn one";
    EXPECT_FALSE(widget->texture()->torn());
  }
  // Only a lower bound, so the second pass is free to be answered without asking the server again.
  EXPECT_GE(server.count(), 1u);
}

TEST_F(DeviceAndPictures, ARemotePictureShowsWhenItComesAndTheSpinnerWaitsWhenItDoesNot) {
  engine::Texture avatar(3, 3);
  server.serve("/a.png", 200, avatar.encodeToPNG(), "image/png");
  server.serve("/missing.png", 404, "");
  auto good = engine::GameObject::create("Good")->addComponent<engine::ui::TextureWidget>();
  auto bad = engine::GameObject::create("Bad")->addComponent<engine::ui::TextureWidget>();
  // Starts with a picture so that the clearing during the load can be seen, and so that a failed
  // load leaving the old one in place would fail the test.
  bad->setTexture(std::make_shared<engine::Texture>(1, 1));
  auto goodSpinner = engine::GameObject::create("GoodSpinner");
  auto badSpinner = engine::GameObject::create("BadSpinner");
  std::vector<std::string> results;
  Util::SetOrDownloadTexture(server.url("/a.png"), good, goodSpinner, [&](bool ok) { results.push_back(ok ? "good" : "good failed"); });
  Util::SetOrDownloadTexture(server.url("/missing.png"), bad, badSpinner, [&](bool ok) { results.push_back(ok ? "bad shown" : "bad"); });
  EXPECT_FALSE(bad->texture());  // cleared while it loads
  ASSERT_TRUE(runUntilReal([&] { return results.size() == 2; }));
  EXPECT_TRUE(good->texture());
  EXPECT_FALSE(goodSpinner->activeSelf());
  EXPECT_FALSE(bad->texture());
  // On failure the spinner stays on, whereas success hides it; the callback is what tells the
  // caller that waiting is over.
  EXPECT_TRUE(badSpinner->activeSelf());
  // The two requests may finish in either order, so the results are sorted before they are
  // compared.
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<std::string>{"bad", "good"}));
}

TEST_F(DeviceAndPictures, CachedPicturesAreReadByBareNameAndOnlyWhenTheyLookLikePictures) {
  engine::Texture picture(2, 2);
  // Has no extension: a cached file is judged by its content, which is why the HTML page below is
  // refused.
  testing::AppFolders::write(folders.cache / "logo", picture.encodeToPNG());
  testing::AppFolders::write(folders.cache / "page", "<html>");
  // A valid picture outside the cache folder, so its refusal comes from the path in the name and
  // not from its content.
  testing::AppFolders::write(folders.data / "private.png", picture.encodeToPNG());
  EXPECT_TRUE(Util::GetTextureFromCache("logo"));
  EXPECT_FALSE(Util::GetTextureFromCache("page"));
  EXPECT_FALSE(Util::GetTextureFromCache("absent"));
  EXPECT_FALSE(Util::GetTextureFromCache("../data/private.png"));
  EXPECT_FALSE(Util::GetTexture(""));
}

TEST_F(DeviceAndPictures, SpritesTakeTheirSizeAndScale) {
  auto atlas = std::make_shared<engine::ui::Atlas>();
  atlas->sprites["star"] = {40, 20};
  auto sprite = engine::GameObject::create("Star")->addComponent<engine::ui::Sprite>();
  sprite->setAtlas(atlas);
  // The odd z of 7 tells the two helpers apart: scaling by a factor keeps z, scaling to a height
  // sets all three axes.
  sprite->transform().setLocalScale({1, 1, 7});
  Util::SetSpriteWithScale(*sprite, "", 3);  // nothing for no name
  EXPECT_EQ(sprite->spriteName(), "");
  Util::SetSpriteWithScale(*sprite, "star", 2);
  EXPECT_EQ(sprite->width(), 40);
  EXPECT_EQ(sprite->transform().localScale(), (engine::Vector3{2, 2, 7}));
  // The star is 20 high, so a height of 60 gives the scale 60 / 20 = 3.
  Util::SetSpriteWithHeight(*sprite, "star", 60);
  EXPECT_EQ(sprite->transform().localScale(), (engine::Vector3{3, 3, 3}));

  auto parent = engine::GameObject::create("Panel");
  // A layer other than the default, so the check below shows that the new widget takes its
  // parent's layer.
  parent->setLayer(5);
  auto made = Util::CreateTexture(*parent, "Thumb", 64, 32, 7);
  EXPECT_EQ(made->gameObject().name(), "Thumb");
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(made->gameObject().layer(), 5);
  EXPECT_EQ(made->width(), 64);
  EXPECT_EQ(made->depth(), 7);
  EXPECT_EQ(made->pivot(), engine::ui::Pivot::Center);
}

TEST_F(DeviceAndPictures, TweenHelpersAddOneFinishedHandlerPerCall) {
  auto badge = engine::GameObject::create("Badge");
  auto tween = engine::ui::ScaleTween::begin(*badge, 1, {2, 2, 2});
  std::vector<std::string> done;
  Util::AnimateTween(*tween, 0, 0.5f, false, true, [&] { done.push_back("first"); });
  // Starts the same tween again with a second handler. Both run once, in the order they were
  // added, and the object is already inactive when this one runs.
  Util::AnimateScale(*tween, 0, 0.5f, true, true, [&] { done.push_back(badge->activeSelf() ? "active" : "hidden"); });
  engine.runFor(0.6);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "hidden"}));
  EXPECT_EQ(badge->transform().localScale(), (engine::Vector3{2, 2, 2}));

  auto card = engine::GameObject::create("Card");
  bool arrived = false;
  Util::AnimatePosition(*card, {-100, 0, 0}, {0, 0, 0}, 0.2f, 0.3f, [&] { arrived = true; });
  // The start position is applied at once, before any frame has run, so the card does not first
  // show at its old place.
  EXPECT_EQ(card->transform().localPosition(), (engine::Vector3{-100, 0, 0}));
  // The two times add up to 0.5 s: at 0.3 s the move is still under way, at 0.6 s it is over.
  engine.runFor(0.3);
  EXPECT_FALSE(arrived);
  engine.runFor(0.3);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(card->transform().localPosition(), (engine::Vector3{0, 0, 0}));

  auto pop = engine::GameObject::create("Pop");
  bool popped = false;
  Util::AnimateScale(*pop, {3, 3, 3}, 0.1f, 0.2f, true, [&] { popped = true; });
  engine.runFor(0.4);
  EXPECT_TRUE(popped);
  // The true passed above makes the helper deactivate the object once the tween has finished.
  EXPECT_FALSE(pop->activeSelf());
}

TEST_F(DeviceAndPictures, ARenderTargetSnapshotIsWrittenAsPngAndTheActiveTargetPutBack) {
  engine::RenderTexture avatar(4, 2), other(1, 1);
  // The far corner of the 4 x 2 target, with four different channel values, so a flipped image or
  // swapped channels would show.
  avatar.setPixel(3, 1, {1, 2, 3, 4});
  // Another target is made active first, so that the check can tell restoring it from merely
  // clearing it.
  engine::RenderTexture::setActive(&other);
  std::string path = (folders.data / "avatar.png").string();
  std::shared_ptr<engine::Texture> shot = Util::DumpRenderTexture(avatar, path);
  EXPECT_EQ(engine::RenderTexture::active(), &other);
  // The active target is global and other is a local, so it must be cleared before other goes out
  // of scope.
  engine::RenderTexture::setActive(nullptr);
  EXPECT_EQ(shot->pixel(3, 1), (engine::Color32{1, 2, 3, 4}));
  std::shared_ptr<engine::Texture> back = engine::Texture::fromImageBytes(testing::AppFolders::read(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels(), avatar.pixels());
  // Missing folders are not created on the way; the write throws, so callers must make the folder
  // first.
  EXPECT_THROW(Util::WriteImageToPath(*shot, (folders.data / "no" / "such" / "folder.png").string()),
               std::runtime_error);
}

}  // namespace
}  // namespace vintor
