// The card game's UI helper, sounds and popups in the meme scene on virtual time: slides and
// fades, the code boxes, the counting label, the crop of a render, the HEAD check and the
// signed upload against a local HTTP server, the timed count-down sounds, and the popups'
// texts and book-keeping.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/SourceTree.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "framework/UtilHash.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;

class UIHelper : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    ui = UIHandler::instance;
    ASSERT_TRUE(ui);
  }
  void TearDown() override {
    UIHandler::Configure({});
    QuickPlay::TearDown();
  }
  // A screen of the scene with a widget whose depth a slide changes.
  Handle<GameObject> Screen(const std::string& name, int depth) {
    Handle<engine::ui::Sprite> sprite =
        GameObject::create(name, *GameObject::find("TL_Main/Screens"))->addComponent<engine::ui::Sprite>();
    sprite->setDepth(depth);
    return engine::handleOf(sprite->gameObject());
  }
  Handle<GameObject> CodeBox(const std::string& text, bool active) {
    Handle<GameObject> box = GameObject::create("Code", *GameObject::find("TL_Main/Screens"));
    box->setTag(UIHandler::kCodeInputTag);
    box->addComponent<engine::ui::InputField>()->setValue(text);
    box->setActive(active);
    return box;
  }
  static void Click(const Handle<GameObject>& button) { button->getComponent<engine::ui::Button>()->click(); }
  static int Depth(const Handle<GameObject>& screen) { return screen->getComponent<engine::ui::Sprite>()->depth(); }
  bool ButtonEnabled(const Handle<GameObject>& button) {
    return button->getComponent<engine::ui::ButtonColor>()->state() != engine::ui::ButtonColor::State::Disabled;
  }
  bool Playing(const std::shared_ptr<engine::AudioClip>& clip) const {
    auto sounds = QPSoundManager::Instance();
    return sounds->Sound->isPlaying() && sounds->Sound->clip() == clip;
  }

  Handle<UIHandler> ui;
};

TEST_F(UIHelper, ASlideFromTheRightEndsAtTheOriginAndOnlyWithDisableHidesTheOldScreen) {
  Handle<GameObject> from = Screen("From", 5), to = Screen("To", 5);
  int finished = 0;
  ui->ShiftToScreen(from, to, [&] { ++finished; }, UIHandler::Directions::RIGHT, false);
  Run(kFrame);
  EXPECT_NEAR(to->transform().localPosition().x, 1500, 60) << "starts 1500 to the right";
  Run(0.5);
  EXPECT_EQ(to->transform().localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(from->activeSelf()) << "without disable the old screen stays";
  EXPECT_EQ(Depth(from), 5);
  EXPECT_EQ(Depth(to), 5);

  ui->ShiftToScreen(from, to, {}, UIHandler::Directions::TOP, true);
  EXPECT_EQ(Depth(from), 4);
  EXPECT_EQ(Depth(to), 6);
  Run(kFrame);
  EXPECT_NEAR(to->transform().localPosition().y, -1500, 60);
  Run(0.5);
  EXPECT_FALSE(from->activeSelf());
  EXPECT_EQ(Depth(from), 5) << "the depths as they were";
  EXPECT_EQ(Depth(to), 5);
  EXPECT_EQ(finished, 1) << "the first slide's handler is gone";
}

TEST_F(UIHelper, ATransitionShowsTheNewScreenAtOnceAndEasesItBetweenItsPlacesInAQuarterSecondAndProfilesMoveEvenly) {
  auto place = [](const std::string& name, engine::Vector3 at, float scale) {
    Handle<GameObject> object = GameObject::create(name, *GameObject::find("TL_Main/Screens"));
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale({scale, scale, 1});
    return object;
  };
  Handle<GameObject> from = Screen("From", 5), to = Screen("To", 5);
  to->setActive(false);
  Handle<GameObject> fromStart = place("FromStart", {0, 0, 0}, 1), fromEnd = place("FromEnd", {-400, 0, 0}, 1);
  Handle<GameObject> toStart = place("ToStart", {400, 0, 0}, 0.5f), toEnd = place("ToEnd", {0, 0, 0}, 1);
  ui->Transition(from, to, fromStart, fromEnd, toStart, toEnd);
  EXPECT_FALSE(from->activeSelf());
  EXPECT_TRUE(to->activeSelf());
  // The places and the screens are siblings: their local positions compare.
  auto x = [](const Handle<GameObject>& object) { return object->transform().localPosition().x; };
  Run(0.125);
  EXPECT_GT(x(to), 240) << "eased in: well short of halfway (200) at half the time";
  EXPECT_LT(x(to), 400);
  Run(0.15);
  EXPECT_NEAR(x(to), 0, 0.01);
  EXPECT_FLOAT_EQ(to->transform().localScale().x, 1);

  from->setActive(true);
  ui->TransitionProfiles(to, from, toEnd, toStart, fromEnd, fromStart);
  EXPECT_FALSE(to->activeSelf());
  Run(0.125);
  EXPECT_NEAR(x(from), -200, 25) << "an even pace: halfway at half the time";
  Run(0.15);
  EXPECT_NEAR(x(from), 0, 0.01);
}

TEST_F(UIHelper, AFadeRunsItsCallbackOnceAndAScreenNotInTheSceneChangesNothing) {
  Handle<GameObject> from = Screen("From", 5), to = Screen("To", 5);
  to->setActive(false);
  int called = 0;
  ui->FadeToScreen(from, to, {}, 0, [&] { ++called; });
  EXPECT_FALSE(from->activeSelf());
  EXPECT_TRUE(to->activeSelf());
  EXPECT_FLOAT_EQ(to->getComponent<engine::ui::Sprite>()->alpha(), 0.5f);
  Run(0.6);
  EXPECT_FLOAT_EQ(to->getComponent<engine::ui::Sprite>()->alpha(), 1.0f);
  ui->FadeToScreen({}, to, {}, 0, {});
  Run(0.6);
  EXPECT_EQ(called, 1);

  engine::registerTemplate("Tests/Screen", [](GameObject&) {});
  Handle<GameObject> outside(engine::loadTemplate("Tests/Screen"));
  from->setActive(true);
  ui->FadeToScreen(from, outside, {}, 0, [&] { ++called; });
  ui->ShiftToScreen(from, {}, {}, UIHandler::Directions::LEFT, true);
  Run(0.6);
  EXPECT_TRUE(from->activeSelf());
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Logged("the screen to show is not in the scene"));
}

TEST_F(UIHelper, TheCodeButtonWantsFourCharactersInEveryActiveBoxAndAnInputMoreThanSpaces) {
  Handle<GameObject> button = GameObject::find("TL_Main/Screens/ModeSelection/QuickPlay");
  ASSERT_TRUE(button);
  Handle<GameObject> full = CodeBox("AB12", true);
  CodeBox("A", false);  // inactive: not asked
  UIHandler::checkAllCodeFilled(*button);
  EXPECT_TRUE(ButtonEnabled(button));
  full->getComponent<engine::ui::InputField>()->setValue("AB1");
  UIHandler::checkAllCodeFilled(*button);
  EXPECT_FALSE(ButtonEnabled(button));
  EXPECT_FALSE(button->getComponent<engine::Collider>()->enabled());

  full->getComponent<engine::ui::InputField>()->setValue("   ");
  UIHandler::CheckEmptyInput(*full, *button);
  EXPECT_FALSE(ButtonEnabled(button));
  full->getComponent<engine::ui::InputField>()->setValue(" a ");
  UIHandler::CheckEmptyInput(*full, *button);
  EXPECT_TRUE(ButtonEnabled(button));
  EXPECT_TRUE(button->getComponent<engine::Collider>()->enabled());

  // Auto-advance: only a box holding one character moves the focus, a frame later.
  Handle<GameObject> next = CodeBox("X", true);
  auto current = full->getComponent<engine::ui::InputField>(), following = next->getComponent<engine::ui::InputField>();
  current->setValue("AB");
  current->setFocus(true);
  ui->FocusOnNext(full, next);
  EXPECT_TRUE(current->isSelected());
  EXPECT_EQ(following->value(), "X");
  current->setValue("A");
  ui->FocusOnNext(full, next);
  EXPECT_FALSE(current->isSelected());
  EXPECT_EQ(following->value(), "");
  EXPECT_FALSE(following->isSelected());
  Run(kFrame);
  EXPECT_TRUE(following->isSelected());
}

TEST_F(UIHelper, TheInviteLinkIsTheEndpointAndPinAndGoesToTheShareSheetOrTheMessagingApp) {
  UIHandler::InviteEndpoint = "https://play.example/join";
  EXPECT_EQ(UIHandler::getSharingURL("AB12"), "https://play.example/join/?pin=AB12");
  device->dialogs.clear();
  UIHandler::ShareLink("AB12");
  ASSERT_EQ(device->dialogs.size(), 1u);
  EXPECT_EQ(device->dialogs[0], "share(Join my game https://play.example/join/?pin=AB12|Join my game |" +
                                    AnalyticsEvents::APP_NAME + "|)");
  device->dialogs.clear();
  UIHandler::ShareViaWhatsapp("CD34");
  ASSERT_FALSE(device->dialogs.empty());
  EXPECT_NE(device->dialogs.back().find("Join my game https://play.example/join/?pin=CD34"), std::string::npos)
      << device->dialogs.back();
  UIHandler::InviteEndpoint.clear();
  UIHandler::OpenWhatsapp();
  EXPECT_TRUE(Logged("no support chat link is configured"));
}

TEST_F(UIHelper, ACountingLabelStepsByItsIncrementToItsEndAndAZeroIncrementJumps) {
  struct Case {
    int increment;
    bool steps;
  } cases[] = {{10, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.increment);
    Handle<engine::ui::Label> label = GameObject::create("Score", *GameObject::find("TL_Main/Screens"))
                                          ->addComponent<engine::ui::Label>();
    bool done = false;
    ui->startRoutine(UIHandler::AddValueWithEffect(0, 250, 0.2f, label, c.increment, 0.5f, "", [&] { done = true; }));
    std::vector<std::string> shown{label->text()};
    for (int frame = 0; frame < 60 && !done; ++frame) {
      engine.step(kFrame);
      if (label->text() != shown.back()) shown.push_back(label->text());
      if (frame < 29) {
        EXPECT_EQ(label->text(), "0") << "the delay first";
      }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "250");
    for (const std::string& text : shown) EXPECT_EQ(std::stoi(text) % 10, 0) << text;
    EXPECT_EQ(shown.size() > 2, c.steps);
  }
}

TEST_F(UIHelper, ACropKeepsTheBoxOfVisiblePixelsBordersIncludedAndAPictureWithNoneGivesNone) {
  auto picture = [](std::vector<std::pair<int, int>> visible) {
    auto texture = std::make_shared<engine::Texture>(10, 10);
    std::vector<engine::Color32> pixels(100, engine::Color32{0, 0, 0, 0});
    for (auto [x, y] : visible) pixels[size_t(y) * 10 + size_t(x)] = engine::Color32{200, 10, 20, 255};
    texture->setPixels(pixels);
    return texture;
  };
  auto one = UIHandler::EmptySpacesRemovalFromTexture(picture({{3, 7}}));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->width(), 1);
  EXPECT_EQ(one->height(), 1);
  EXPECT_EQ(one->pixel(0, 0), (engine::Color32{200, 10, 20, 255}));
  auto box = UIHandler::EmptySpacesRemovalFromTexture(picture({{2, 1}, {5, 4}}));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->width(), 4);
  EXPECT_EQ(box->height(), 4);
  EXPECT_EQ(box->pixel(1, 1), (engine::Color32{255, 255, 255, 0})) << "transparent white between";
  EXPECT_FALSE(UIHandler::EmptySpacesRemovalFromTexture(picture({})));
  EXPECT_FALSE(UIHandler::EmptySpacesRemovalFromTexture(nullptr));
}

TEST_F(UIHelper, AWebFileIsThereOnlyWithALengthAboveZero) {
  vintor::testing::LocalHttpServer server;
  server.serve("/there.png", 200, "picture");
  server.serve("/empty.png", 200, "");
  server.serve("/missing.png", 404, "no such picture");
  std::string refused;
  {
    vintor::testing::LocalHttpServer gone;
    refused = gone.url("/there.png");
  }
  struct Case {
    std::string url;
    bool exists;
  } cases[] = {{server.url("/there.png"), true},
               {server.url("/empty.png"), false},
               {server.url("/missing.png"), false},
               {refused, false}};
  for (const Case& c : cases) {
    std::optional<bool> answer;
    ui->startRoutine(UIHandler::WebFileExists(c.url, [&](bool exists) { answer = exists; }));
    ASSERT_TRUE(Pump([&] { return answer.has_value(); })) << c.url;
    EXPECT_EQ(*answer, c.exists) << c.url;
  }
  for (const vintor::testing::SeenRequest& seen : server.seen()) EXPECT_EQ(seen.method, "HEAD");
}

TEST_F(UIHelper, AnUploadSignsItsFieldsStoresThePictureAndSendsItAndAFailureOnlyLogs) {
  vintor::testing::LocalHttpServer host;
  std::mutex mutex;
  std::map<std::string, std::string> received;  // the form as the host read it
  host.on("/v1_1/tl-account/upload", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    for (const auto& [field, part] : request.files) received[field] = part.content;
    response.set_content(R"({"public_id":"p"})", "application/json");
  });
  host.serve("/v1_1/broken/upload", 500, "down");
  auto profile = Tullimo::ProfileManager::Instance();
  auto render = std::make_shared<engine::Texture>(4, 4);
  render->setPixel(1, 2, engine::Color32{10, 20, 30, 255});

  // Not configured: nothing is sent.
  ui->startRoutine(ui->UploadPNG(render, 4, 4));
  EXPECT_TRUE(Logged("not configured"));
  EXPECT_EQ(host.count(), 0u);

  connector->connect();
  ASSERT_TRUE(Pump([&] { return connector->client()->isConnected(); }));
  connector->login(false, tokens.at(me));
  ASSERT_TRUE(Pump([&] { return connector->client()->mySelf() != nullptr; }));
  vintor::LocalStorage::GetLocalStorage(profile->APP_NAME)->SetString(Tullimo::ProfileManager::kId, "p-7");
  const std::string secret = "s3cr3t_value_of_27_chars_x1";
  UIHandler::Configure({.ApiBase = host.url(""), .Account = "tl-account", .Preset = "tl_preset",
                        .ApiKey = "123456789012345", .ApiSecret = secret,
                        .image_path = "https://images.example/tl/"});
  engine::RoutineHandle upload = ui->startRoutine(ui->UploadPNG(render, 4, 4));
  ASSERT_TRUE(Pump([&] { return upload.done(); }));
  ASSERT_EQ(host.count(), 1u);
  std::map<std::string, std::string> form;
  {
    std::lock_guard lock(mutex);
    form = received;
  }
  const std::string expected = vintor::Util::SHA1Encode("invalidate=1&overwrite=1&public_id=p-7&timestamp=" +
                                                        form["timestamp"] +
                                                        "&upload_preset=tl_preset&use_filename=1" + secret);
  EXPECT_EQ(form["signature"], expected);
  EXPECT_EQ(form["api_key"], "123456789012345");
  EXPECT_EQ(form["public_id"], "p-7");
  auto sent = engine::Texture::fromImageBytes(form["file"]);
  ASSERT_TRUE(sent) << "the PNG of the crop";
  EXPECT_EQ(sent->width(), 1);
  for (const auto& [field, value] : form) EXPECT_EQ(value.find(secret), std::string::npos) << field;

  // The form's own order, as the host's API documents it.
  const std::string body = UIHandler::UploadForm(UIHandler::Upload(), "p-7", "1700000000", "PNG", "b");
  std::vector<std::string> fields;
  const std::regex name(R"re(name="([a-z_]+)")re");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), name); it != std::sregex_iterator(); ++it)
    fields.push_back((*it)[1]);
  EXPECT_EQ(fields, (std::vector<std::string>{"api_key", "invalidate", "public_id", "signature", "use_filename",
                                              "overwrite", "timestamp", "upload_preset", "file"}));
  EXPECT_EQ(profile->Photo(), "https://images.example/tl/p-7.png");
  ASSERT_TRUE(Pump([&] { return Received("extension", "client_cmd").size() == 1; }));
  const sdk::zoneroom::Payload command = *Received("extension", "client_cmd")[0].params.getObject("params");
  EXPECT_EQ(command.getInt("cmd"), 1600);
  EXPECT_EQ(command.getObject("data")->getUtfString("user_photo"), "https://images.example/tl/p-7.png");

  UIHandler::Configure({.ApiBase = host.url(""), .Account = "broken", .Preset = "tl_preset",
                        .ApiKey = "123456789012345", .ApiSecret = secret, .image_path = "https://x/"});
  upload = ui->startRoutine(ui->UploadPNG(render, 4, 4));
  ASSERT_TRUE(Pump([&] { return upload.done(); }));
  EXPECT_TRUE(Logged("UploadPNG: HTTP/1.1 500"));
  EXPECT_EQ(profile->Photo(), "https://images.example/tl/p-7.png") << "unchanged";
  for (const std::string& line : CardScene::log) EXPECT_EQ(line.find(secret), std::string::npos);
}

TEST_F(UIHelper, TheCountDownComesFiveSecondsBeforeTheBarsEndTheBuzzerAfterItAndAStateChangeCancelsBoth) {
  auto sounds = QPSoundManager::Instance();
  sounds->TimerCountDownLoop_Sound = std::make_shared<engine::AudioClip>("TimerCountDownLoop_Sound", 3.0);
  sounds->TimerBuzzer_Sound = std::make_shared<engine::AudioClip>("TimerBuzzer_Sound", 1.0);
  sounds->Click_Sound = std::make_shared<engine::AudioClip>("Click_Sound", 0.2);
  sounds->Stamp_Sound = std::make_shared<engine::AudioClip>("Stamp_Sound", 0.2);
  const float left = 30;
  sounds->invoke(QPSoundManager::kCountDown, left - 5);
  Run(24.9);
  EXPECT_FALSE(Playing(sounds->TimerCountDownLoop_Sound));
  Run(0.2);
  EXPECT_TRUE(Playing(sounds->TimerCountDownLoop_Sound)) << "5 s before the bar's end";
  Run(2.5);
  EXPECT_TRUE(Playing(sounds->TimerCountDownLoop_Sound));
  Run(0.8);
  EXPECT_TRUE(Playing(sounds->TimerBuzzer_Sound)) << "the buzzer once the loop has played";

  // A state change 3 s before the count-down was due: neither comes.
  sounds->invoke(QPSoundManager::kCountDown, 5);
  Run(2);
  sounds->CancelTimerInvokes();
  Run(10);
  EXPECT_FALSE(sounds->Sound->isPlaying());
  // During the loop: the loop plays on, the buzzer never comes.
  sounds->invoke(QPSoundManager::kCountDown, 0.5f);
  Run(1);
  sounds->CancelTimerInvokes();
  EXPECT_TRUE(Playing(sounds->TimerCountDownLoop_Sound));
  Run(4);
  EXPECT_FALSE(sounds->Sound->isPlaying());

  sounds->PlayClickSound();
  sounds->PlayStampSound();
  EXPECT_TRUE(Playing(sounds->Stamp_Sound)) << "two effects in a frame: the second";
  sounds->BG = std::make_shared<engine::AudioClip>("BG", 60);
  sounds->PlayBackgroundMusic();
  Run(1);
  sounds->PlayBackgroundMusic();
  EXPECT_LT(sounds->BGMusic->time(), 0.1) << "from its beginning again";
  EXPECT_TRUE(sounds->BGMusic->loop());
  EXPECT_FLOAT_EQ(sounds->BGMusic->volume(), QPSoundManager::kMusicVolume);
}

TEST_F(UIHelper, TheSceneLoadsEveryShippedClipAndTheCountDownLoopLastsItsFiveSeconds) {
  std::filesystem::create_directories(folders.resources / "Tullimo");
  std::filesystem::copy(engine::shippedResources() / "Tullimo/Sounds", folders.resources / "Tullimo/Sounds");
  auto sounds = QPSoundManager::Instance();
  sounds->LoadClips();
  for (const auto& clip : {sounds->BG, sounds->HomeScreen_Sound, sounds->Click_Sound, sounds->PopUpMenu_Sound,
                           sounds->AvatarPop_Sound, sounds->CardTapped_Sound, sounds->TimerBuzzer_Sound,
                           sounds->ResultScreenAvatar_Sound})
    EXPECT_TRUE(clip);
  ASSERT_TRUE(sounds->TimerCountDownLoop_Sound);
  EXPECT_DOUBLE_EQ(sounds->TimerCountDownLoop_Sound->length(), 5.0);
}

TEST_F(UIHelper, PopupsKeepTheTextsTheyAreNotGivenAndTheManagerBooksOnlyWhatItOpened) {
  auto popups = PopupUIManger::Instance();
  auto sounds = QPSoundManager::Instance();
  Handle<PopupUI> leave = popups->mLeaveGamePopup, abort = popups->mGameAbortedPopup;
  const std::string heading = leave->mHeadingLbl->text(), body = leave->mBodyLbls[0]->text();
  popups->ShowPopup(PopupUIManger::PopupType::LeaveGame, "", {}, "", "", nullptr, nullptr);
  EXPECT_EQ(leave->mHeadingLbl->text(), heading);
  EXPECT_EQ(leave->mBodyLbls[0]->text(), body);
  EXPECT_EQ(leave->mOkBtnLabel->text(), "Leave");
  Click(leave->mCancelBtn);  // no cancel callback: it just closes
  EXPECT_FALSE(leave->pIsActive());
  EXPECT_EQ(popups->pActivePopups.size(), 1u) << "a press leaves the book to the caller";

  popups->ShowPopup(PopupUIManger::PopupType::GameAbortMessage, "", {"one", "two"}, "", "", nullptr, nullptr);
  popups->ShowPopup(PopupUIManger::PopupType::GameAbortMessage, "", {"three"}, "", "", nullptr, nullptr);
  EXPECT_EQ(abort->mBodyLbls[0]->text(), "three");
  EXPECT_EQ(abort->mBodyLbls[1]->text(), "two") << "a line not given keeps its text";

  popups->HidePopup(PopupUIManger::PopupType::LeaveGame);
  sounds->PopUpEnabled = true;
  popups->HidePopup(leave.get());  // not booked now
  EXPECT_FALSE(sounds->PopUpEnabled);
  EXPECT_TRUE(abort->pIsActive()) << "the other stays open";

  sounds->PopUpEnabled = false;
  sounds->PopUpMenu_Sound = std::make_shared<engine::AudioClip>("PopUpMenu_Sound", 0.3);
  popups->ShowPopup(PopupUIManger::PopupType::FullBCUnlock, "", {}, "", "", nullptr, nullptr);
  EXPECT_TRUE(sounds->PopUpEnabled) << "with no such popup in the scene";
  EXPECT_TRUE(Playing(sounds->PopUpMenu_Sound));
  EXPECT_EQ(popups->pActivePopups.count(PopupUIManger::PopupType::FullBCUnlock), 0u);
  popups->HideAllPopups();
  EXPECT_FALSE(abort->pIsActive());
  EXPECT_TRUE(popups->pActivePopups.empty());
}

}  // namespace
}  // namespace jollivo::cards::testing
