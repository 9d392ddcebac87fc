// The card game's UI helper, sounds and popups in the meme scene on virtual time: slides and
// fades, the code boxes, the counting label, the crop of a render, the timed count-down sounds,
// and the popups' texts and book-keeping.
#include "games/cards/tests/UIHelperFixture.h"

namespace jollivo::cards::testing {
namespace {

// The new screen starts 1500 units off the origin and slides in. The disable flag adds two things:
// the old screen is hidden at the end, and the depths are shifted while both are visible.
TEST_F(UIHelper, ASlideFromTheRightEndsAtTheOriginAndOnlyWithDisableHidesTheOldScreen) {
  Handle<GameObject> from = Screen("From", 5), to = Screen("To", 5);
  int finished = 0;
  ui->ShiftToScreen(from, to, [&] { ++finished; }, UIHandler::Directions::RIGHT, false);
  Run(kFrame);
  // The wide tolerance is there because the slide may already have moved a little within the first
  // frame.
  EXPECT_NEAR(to->transform().localPosition().x, 1500, 60) << "starts 1500 to the right";
  Run(0.5);
  EXPECT_EQ(to->transform().localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(from->activeSelf()) << "without disable the old screen stays";
  EXPECT_EQ(Depth(from), 5);
  EXPECT_EQ(Depth(to), 5);

  ui->ShiftToScreen(from, to, {}, UIHandler::Directions::TOP, true);
  // With disable the old screen drops from 5 to 4 and the new one rises from 5 to 6 at once, which
  // keeps equal depths from competing during the slide. Both are back at 5 afterwards, so repeated
  // slides do not let the depths drift.
  EXPECT_EQ(Depth(from), 4);
  EXPECT_EQ(Depth(to), 6);
  Run(kFrame);
  // TOP begins at a y of -1500 and RIGHT at an x of +1500, so the sign has to be checked for each
  // direction.
  EXPECT_NEAR(to->transform().localPosition().y, -1500, 60);
  Run(0.5);
  EXPECT_FALSE(from->activeSelf());
  EXPECT_EQ(Depth(from), 5) << "the depths as they were";
  EXPECT_EQ(Depth(to), 5);
  EXPECT_EQ(finished, 1) << "the first slide's handler is gone";
}

// Both calls hide the old screen at once and move the new one from its start marker to its end
// marker in 0.25 s. They differ in pace: Transition eases in, TransitionProfiles is linear.
TEST_F(UIHelper, ATransitionShowsTheNewScreenAtOnceAndEasesItBetweenItsPlacesInAQuarterSecondAndProfilesMoveEvenly) {
  // Creates a marker object whose position and scale serve as one end of a movement.
  auto place = [](const std::string& name, engine::Vector3 at, float scale) {
    Handle<GameObject> object = GameObject::create(name, *GameObject::find("TL_Main/Screens"));
    object->transform().setLocalPosition(at);
    object->transform().setLocalScale({scale, scale, 1});
    return object;
  };
  Handle<GameObject> from = Screen("From", 5), to = Screen("To", 5);
  // The new screen starts hidden so that the activation inside Transition can be seen.
  to->setActive(false);
  Handle<GameObject> fromStart = place("FromStart", {0, 0, 0}, 1), fromEnd = place("FromEnd", {-400, 0, 0}, 1);
  Handle<GameObject> toStart = place("ToStart", {400, 0, 0}, 0.5f), toEnd = place("ToEnd", {0, 0, 0}, 1);
  ui->Transition(from, to, fromStart, fromEnd, toStart, toEnd);
  EXPECT_FALSE(from->activeSelf());
  EXPECT_TRUE(to->activeSelf());
  // The places and the screens are siblings: their local positions compare.
  auto x = [](const Handle<GameObject>& object) { return object->transform().localPosition().x; };
  Run(0.125);
  // The way runs from 400 to 0. Above 240 after 0.125 s means that less than 160 of the 400 units,
  // or 40 percent, are done at half the time.
  EXPECT_GT(x(to), 240) << "eased in: well short of halfway (200) at half the time";
  EXPECT_LT(x(to), 400);
  // 0.125 and 0.15 make 0.275 s, just past the end of the movement, so the exact end values can be
  // asked for.
  Run(0.15);
  EXPECT_NEAR(x(to), 0, 0.01);
  EXPECT_FLOAT_EQ(to->transform().localScale().x, 1);

  from->setActive(true);
  // The roles are swapped for the way back: the screen called from now comes in, going from -400
  // to 0, which makes -200 the halfway point.
  ui->TransitionProfiles(to, from, toEnd, toStart, fromEnd, fromStart);
  EXPECT_FALSE(to->activeSelf());
  Run(0.125);
  EXPECT_NEAR(x(from), -200, 25) << "an even pace: halfway at half the time";
  Run(0.15);
  EXPECT_NEAR(x(from), 0, 0.01);
}

// The fade swaps the active screens immediately and then raises the new one's alpha from a half to
// one. A target that is not in the scene is refused before anything is touched.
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
  // An empty old screen and an empty callback are both allowed. The count stays at 1 afterwards,
  // so the callback of the earlier fade is not kept and run again.
  ui->FadeToScreen({}, to, {}, 0, {});
  Run(0.6);
  EXPECT_EQ(called, 1);

  engine::registerTemplate("Tests/Screen", [](GameObject&) {});
  // A loaded template is a live handle but not an object of the scene, so testing the handle for
  // null would not be enough to refuse it.
  Handle<GameObject> outside(engine::loadTemplate("Tests/Screen"));
  from->setActive(true);
  ui->FadeToScreen(from, outside, {}, 0, [&] { ++called; });
  ui->ShiftToScreen(from, {}, {}, UIHandler::Directions::LEFT, true);
  Run(0.6);
  // The old screen stays visible even though the shift asked for disable; hiding it without a new
  // one would leave the player with nothing. The fade's callback is not run either, so a caller
  // must not rely on it in this case.
  EXPECT_TRUE(from->activeSelf());
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Logged("the screen to show is not in the scene"));
}

// The button and its collider are switched together, so a disabled button does not take presses
// either. Inactive boxes are left out, or the half-filled hidden one would block the button for
// good.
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

  // Spaces around the input are ignored for the test: three spaces count as empty, while " a " has
  // one character left and enables the button.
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
  // Two characters are not the sign of a box just filled, so neither the focus nor the next box's
  // text may change.
  current->setValue("AB");
  current->setFocus(true);
  ui->FocusOnNext(full, next);
  EXPECT_TRUE(current->isSelected());
  EXPECT_EQ(following->value(), "X");
  current->setValue("A");
  ui->FocusOnNext(full, next);
  // Focus passes in two steps. The current box lets go and the next one is cleared at once, but
  // the next is selected a frame later, so for that frame no box of the two has the focus.
  EXPECT_FALSE(current->isSelected());
  EXPECT_EQ(following->value(), "");
  EXPECT_FALSE(following->isSelected());
  Run(kFrame);
  EXPECT_TRUE(following->isSelected());
}

TEST_F(UIHelper, TheInviteLinkIsTheEndpointAndPinAndGoesToTheShareSheetOrTheMessagingApp) {
  // The endpoint is given without a trailing slash, since getSharingURL adds "/?pin=" and the code
  // itself.
  UIHandler::InviteEndpoint = "https://play.example/join";
  EXPECT_EQ(UIHandler::getSharingURL("AB12"), "https://play.example/join/?pin=AB12");
  // The device records each dialog as text. Clearing the record makes the first entry the one from
  // this call.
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
  // The endpoint is static and would otherwise carry over into later tests of this program.
  UIHandler::InviteEndpoint.clear();
  UIHandler::OpenWhatsapp();
  EXPECT_TRUE(Logged("no support chat link is configured"));
}

// The label waits, then climbs by the increment until it reaches the end value and runs the
// callback. An increment of zero could not climb, so the label goes straight from 0 to 250.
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
    // The start value is on the label before the first frame is stepped, so the first text is
    // recorded here.
    std::vector<std::string> shown{label->text()};
    // The limit of 60 frames ends the loop even if the callback does not come; the check on done
    // after it then fails instead of hanging.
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
    // With steps of 10 from 0 to 250, each text shown is a multiple of ten, and so are the two
    // texts of the jump.
    for (const std::string& text : shown) EXPECT_EQ(std::stoi(text) % 10, 0) << text;
    // A jump shows exactly two texts, "0" and "250"; more than two means that the label passed
    // through values between them.
    EXPECT_EQ(shown.size() > 2, c.steps);
  }
}

TEST_F(UIHelper, ACropKeepsTheBoxOfVisiblePixelsBordersIncludedAndAPictureWithNoneGivesNone) {
  // Makes a 10 by 10 picture that is transparent but for the given points. Pixels lie row by row,
  // so the point (3, 7) has index 73.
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
  // Both borders belong to the box: columns 2 to 5 give 5 - 2 + 1 = 4, and rows 1 to 4 give 4 as
  // well.
  EXPECT_EQ(box->width(), 4);
  EXPECT_EQ(box->height(), 4);
  // This is the point (3, 2) of the source, which was transparent black. The crop writes its own
  // filler and does not copy invisible pixels.
  EXPECT_EQ(box->pixel(1, 1), (engine::Color32{255, 255, 255, 0})) << "transparent white between";
  // Without a visible pixel there is no box to measure, so the result is null, as it is for a null
  // texture. Callers have to check it.
  EXPECT_FALSE(UIHandler::EmptySpacesRemovalFromTexture(picture({})));
  EXPECT_FALSE(UIHandler::EmptySpacesRemovalFromTexture(nullptr));
}

// The count-down is a delayed call, and the buzzer follows when the loop's length has passed. Both
// are pending calls that CancelTimerInvokes drops, while a clip already playing is left alone.
TEST_F(UIHelper, TheCountDownComesFiveSecondsBeforeTheBarsEndTheBuzzerAfterItAndAStateChangeCancelsBoth) {
  auto sounds = QPSoundManager::Instance();
  sounds->TimerCountDownLoop_Sound = std::make_shared<engine::AudioClip>("TimerCountDownLoop_Sound", 3.0);
  sounds->TimerBuzzer_Sound = std::make_shared<engine::AudioClip>("TimerBuzzer_Sound", 1.0);
  sounds->Click_Sound = std::make_shared<engine::AudioClip>("Click_Sound", 0.2);
  sounds->Stamp_Sound = std::make_shared<engine::AudioClip>("Stamp_Sound", 0.2);
  const float left = 30;
  // With 30 s left the call is due after 25 s: silent at 24.9, playing at 25.1. The 3 s clip still
  // sounds at 27.6 and is over at 28.4, where the buzzer is heard.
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
  // Two of the five seconds pass before the cancel. The ten that follow are long enough for both
  // sounds to have come if they were still pending.
  Run(2);
  sounds->CancelTimerInvokes();
  Run(10);
  EXPECT_FALSE(sounds->Sound->isPlaying());
  // During the loop: the loop plays on, the buzzer never comes.
  sounds->invoke(QPSoundManager::kCountDown, 0.5f);
  Run(1);
  sounds->CancelTimerInvokes();
  // The loop began at 0.5 s and is half a second in. Cancelling does not stop the source.
  EXPECT_TRUE(Playing(sounds->TimerCountDownLoop_Sound));
  Run(4);
  EXPECT_FALSE(sounds->Sound->isPlaying());

  // The effects share one audio source, so a second sound in the same frame replaces the first
  // instead of mixing with it.
  sounds->PlayClickSound();
  sounds->PlayStampSound();
  EXPECT_TRUE(Playing(sounds->Stamp_Sound)) << "two effects in a frame: the second";
  sounds->BG = std::make_shared<engine::AudioClip>("BG", 60);
  sounds->PlayBackgroundMusic();
  // Lets the music advance by a second, so that a time near zero after the second call can come
  // from nothing but a restart.
  Run(1);
  sounds->PlayBackgroundMusic();
  EXPECT_LT(sounds->BGMusic->time(), 0.1) << "from its beginning again";
  EXPECT_TRUE(sounds->BGMusic->loop());
  EXPECT_FLOAT_EQ(sounds->BGMusic->volume(), QPSoundManager::kMusicVolume);
}

TEST_F(UIHelper, TheSceneLoadsEveryShippedClipAndTheCountDownLoopLastsItsFiveSeconds) {
  // The copy creates its target folder but not the parent, so the parent has to exist first.
  std::filesystem::create_directories(folders.resources / "Tullimo");
  std::filesystem::copy(engine::shippedResources() / "Tullimo/Sounds", folders.resources / "Tullimo/Sounds");
  auto sounds = QPSoundManager::Instance();
  // The clips are loaded by hand because the files were copied in after the fixture had set up the
  // scene.
  sounds->LoadClips();
  for (const auto& clip : {sounds->BG, sounds->HomeScreen_Sound, sounds->Click_Sound, sounds->PopUpMenu_Sound,
                           sounds->AvatarPop_Sound, sounds->CardTapped_Sound, sounds->TimerBuzzer_Sound,
                           sounds->ResultScreenAvatar_Sound})
    EXPECT_TRUE(clip);
  ASSERT_TRUE(sounds->TimerCountDownLoop_Sound);
  // The length must match the 5 s lead with which the count-down is started. A shorter or longer
  // clip would move the buzzer away from the end of the bar.
  EXPECT_DOUBLE_EQ(sounds->TimerCountDownLoop_Sound->length(), 5.0);
}

// The manager keeps a book of the popups it opened, and a popup can close without it. These checks
// fix which action changes the popup, which the book, and which the sound flag.
TEST_F(UIHelper, PopupsKeepTheTextsTheyAreNotGivenAndTheManagerBooksOnlyWhatItOpened) {
  auto popups = PopupUIManger::Instance();
  auto sounds = QPSoundManager::Instance();
  Handle<PopupUI> leave = popups->mLeaveGamePopup, abort = popups->mGameAbortedPopup;
  // The texts from the scene are saved first, because they are what has to remain after a call
  // that gives none.
  const std::string heading = leave->mHeadingLbl->text(), body = leave->mBodyLbls[0]->text();
  popups->ShowPopup(PopupUIManger::PopupType::LeaveGame, "", {}, "", "", nullptr, nullptr);
  EXPECT_EQ(leave->mHeadingLbl->text(), heading);
  EXPECT_EQ(leave->mBodyLbls[0]->text(), body);
  EXPECT_EQ(leave->mOkBtnLabel->text(), "Leave");
  Click(leave->mCancelBtn);  // no cancel callback: it just closes
  EXPECT_FALSE(leave->pIsActive());
  EXPECT_EQ(popups->pActivePopups.size(), 1u) << "a press leaves the book to the caller";

  popups->ShowPopup(PopupUIManger::PopupType::GameAbortMessage, "", {"one", "two"}, "", "", nullptr, nullptr);
  // The popup is shown again with one line where it had two. Lines are filled by index, so the
  // second keeps "two" from the call before; a caller that wants it gone must say so.
  popups->ShowPopup(PopupUIManger::PopupType::GameAbortMessage, "", {"three"}, "", "", nullptr, nullptr);
  EXPECT_EQ(abort->mBodyLbls[0]->text(), "three");
  EXPECT_EQ(abort->mBodyLbls[1]->text(), "two") << "a line not given keeps its text";

  // Hiding by type takes the entry out of the book, even though the press above had already closed
  // the popup.
  popups->HidePopup(PopupUIManger::PopupType::LeaveGame);
  sounds->PopUpEnabled = true;
  // Hiding by pointer resets the sound flag even for a popup that is no longer in the book. The
  // flag was set just before to make this visible.
  popups->HidePopup(leave.get());  // not booked now
  EXPECT_FALSE(sounds->PopUpEnabled);
  EXPECT_TRUE(abort->pIsActive()) << "the other stays open";

  sounds->PopUpEnabled = false;
  sounds->PopUpMenu_Sound = std::make_shared<engine::AudioClip>("PopUpMenu_Sound", 0.3);
  // Sound and flag come before the lookup's result matters: they are set although no popup opens.
  // The book stays without an entry, so HideAllPopups has nothing absent to close.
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
