// The small chat pieces: the member picture strip, the one-to-one settings (their report and
// the block button that never shows) and the mute popup's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "MemberStripParts.h"
#include "backend/clients/models/QBUser.h"
#include "base/profile/PlayerProfile.h"
#include "chat/ChatCoreManager.h"
#include "chat/settings/QBChatMemberDisplay.h"
#include "chat/settings/QBOneVOneChatSettingScreen.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "shell/screens/ChatInputData.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBMuteGroupNotificationsPopUp.h"

namespace quenbrook::chat {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;
using engine::GameObject;
using engine::Handle;

// Ids and names count up from zero (p0 "P0", p1 "P1"). The layout test below spells its expected
// strings with these ids, so the two have to change together. A count of 0 gives an empty list.
std::vector<std::shared_ptr<QBUser>> People(int count) {
  std::vector<std::shared_ptr<QBUser>> people;
  for (int i = 0; i < count; ++i)
    people.push_back(QBUser::GetUser("p" + std::to_string(i), "P" + std::to_string(i), "", 0, OnlineStatus::Online));
  return people;
}

class MemberStrip : public testing::ChatScreenScene {
 protected:
  MemberStrip() {
    strip = testing::MakeMemberStrip(*rootObject, *rootObject);
  }
  // The counter's holder is a child of the same table, so a child counts here only when it carries
  // a ProfileDisplay as well as being active. The flag is read on the child itself, so the 0
  // expected after Hide means the cells are switched off, not just the strip around them.
  int PicturesShown() const {
    int shown = 0;
    for (engine::Transform* child : strip->m_MemberTable->transform().children())
      shown += child->gameObject().activeSelf() && child->gameObject().getComponent<ProfileDisplay>();
    return shown;
  }
  // The counter is switched through the label's parent, its holder, so the flag is read there and
  // not on the label.
  bool CounterShown() const { return strip->m_RemainingMemberLabel->transform().parent()->gameObject().activeSelf(); }

  Handle<QBChatMemberDisplay> strip;
};

TEST_F(MemberStrip, ShowsAtMostTheCountCutToItsMaximumWithAPlusCounterForTheRest) {
  struct Case {
    int count, members, pictures;
    const char* counter;  // none: hidden
  };
  // The pictures shown are the smallest of the asked count, the members and 5. With 9 asked and 7
  // members the count is cut to 5 and the counter reads 7 - 5, "+ 2"; with 4 asked and 3 members
  // everyone fits and the counter is hidden. The cases share one strip, so a later case must also
  // clear what an earlier one left: going from 5 pictures to 1 has to hide four cells.
  const Case cases[] = {{4, 6, 4, "+ 2"}, {4, 3, 3, nullptr}, {9, 7, 5, "+ 2"}, {1, 2, 1, "+ 1"}, {4, 0, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.members));
    strip->Populate(c.count, People(c.members));
    EXPECT_EQ(PicturesShown(), c.pictures);
    EXPECT_EQ(CounterShown(), c.counter != nullptr);
    if (c.counter) {
      EXPECT_EQ(strip->m_RemainingMemberLabel->text(), c.counter);
    }
    // Places follow the order of the table's children, so cells added while the strip grows must
    // go in front of the holder, or the counter would sit between pictures.
    EXPECT_EQ(strip->m_MemberTable->transform().children().back(), strip->m_RemainingMemberLabel->transform().parent())
        << "the counter holder stays last";
  }
  strip->Hide();
  EXPECT_EQ(PicturesShown(), 0);
  strip->Populate(4, People(3));
  EXPECT_EQ(PicturesShown(), 3) << "shown again after the strip was disabled";
}

// Each filling lays the shown pictures out from the left in the members' order, a slot apart
// with no gap where a cell is hidden, and the counter in the slot after the last picture.
TEST_F(MemberStrip, LaysThePicturesOutInTheMembersOrderWithTheCounterInTheNextSlot) {
  // A cell's centre is the left padding, half a cell, and one step per slot: 10 + 55 + i * 130, so
  // 65, 195, 325 and on. The step is 130 because the padding lies on both sides of a cell.
  constexpr int kCell = 110, kPad = 10;
  strip->m_MemberTable->padding = {float(kPad), 0};
  // The template gets its size before the first Populate, since further cells are copied from it
  // and the layout takes its steps from their size.
  strip->m_MemberTemplate->gameObject().addComponent<engine::ui::Sprite>()->setSize(kCell, kCell);
  strip->m_RemainingMemberLabel->setSize(kCell, kCell);
  const auto slot = [&](int i) { return std::to_string(kPad + kCell / 2 + i * (kCell + 2 * kPad)); };
  struct Case {
    int count, members;
    std::vector<std::string> layout;  // "<shown>@<x>" from the left
  };
  // Grown by copies, grown again, shrunk (the surplus cells hidden), then every member shown.
  const Case cases[] = {
      {3, 6, {"p0@" + slot(0), "p1@" + slot(1), "p2@" + slot(2), "+ 3@" + slot(3)}},
      {5, 7, {"p0@" + slot(0), "p1@" + slot(1), "p2@" + slot(2), "p3@" + slot(3), "p4@" + slot(4), "+ 2@" + slot(5)}},
      {3, 2, {"p0@" + slot(0), "p1@" + slot(1)}},
      {4, 4, {"p0@" + slot(0), "p1@" + slot(1), "p2@" + slot(2), "p3@" + slot(3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.members));
    strip->Populate(c.count, People(c.members));
    std::vector<std::string> layout;
    for (engine::Transform* child : strip->m_MemberTable->transform().children()) {
      // A surplus cell keeps its place among the children while hidden; it is left out here so
      // that the list holds just what a player would see.
      if (!child->gameObject().activeSelf()) continue;
      Handle<ProfileDisplay> picture = child->gameObject().getComponent<ProfileDisplay>();
      // The row hangs from the table's top edge with no vertical padding, so a centre lies half a
      // cell down, at -55.
      EXPECT_EQ(child->localPosition().y, float(-kCell / 2)) << "one row";
      // An active child without a ProfileDisplay is taken to be the counter's holder and is
      // written with the label's text, as in "+ 3@455" for the fourth slot.
      layout.push_back((picture ? picture->PlayerId() : strip->m_RemainingMemberLabel->text()) + "@" +
                       std::to_string(int(child->localPosition().x)));
    }
    EXPECT_EQ(layout, c.layout);
  }
}

using testing::RecordingPopups;

// Stands in for the chat and answers a report before ReportUser returns, with whatever reportOk
// holds at that moment. A report is kept as the offender's id and the category's number, as in
// "ann 2", or "none" when no offender is passed.
struct ReportingChat : ChatCoreManager {
  void ReportUser(ConversationPtr, UserPtr offender, QBReportCategory category, const std::string&, Done callback) override {
    reports.push_back((offender ? offender->playerId() : "none") + " " + std::to_string(int(category)));
    std::move(callback).Run(reportOk);
  }
  std::vector<std::string> reports;
  bool reportOk = true;
};

// Builds the settings screen by hand around a private chat of "me" and "ann". The tests reach it
// through Open, so a part the screen reads while it is shown has to be attached in the
// constructor.
class OneVOneSettings : public testing::ChatScreenScene {
 protected:
  OneVOneSettings() {
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    QBChatManager::SetInstance(&chat);
    popups = GameObject::create("Popups", *rootObject)->addComponent<RecordingPopups>();
    Handle<GameObject> object = GameObject::create("OneVOne", *rootObject);
    // The object is switched off before the screen is added, so the screen is not enabled while
    // its labels and buttons are still unset. Show switches it on later.
    object->setActive(false);
    screen = object->addComponent<QBOneVOneChatSettingScreen>();
    screen->mPlayerDisplayNameLabel = GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
    screen->mPlayerUserNameLabel = GameObject::create("UserName", *object)->addComponent<engine::ui::Label>();
    screen->mBlockButton = GameObject::create("Block", *object);
    screen->mReportBtn = GameObject::create("Report", *object);
    // Any offset other than 0 would do: the first test expects 0 after opening, which shows that
    // the screen moved the button itself.
    screen->mReportBtn->addComponent<engine::ui::Sprite>()->bottomAnchor.absolute = 120;
    screen->mReportBtn->addComponent<engine::ui::EventListener>();
    chatWithAnn->Id("c1");
    chatWithAnn->Title("<i>Ann</i>");
    chatWithAnn->IsPrivate(true);
    // The name carries markup so that the test can tell a label that prints it literally from one
    // that would turn it into italics. The user name set below differs from it, so the two labels
    // cannot be mixed up unnoticed.
    chatWithAnn->Members({{"me", QBUser::GetUser("me", "Me", "", 0, OnlineStatus::Online)},
                          {"ann", QBUser::GetUser("ann", "<i>Ann</i>", "", 0, OnlineStatus::Online)}});
    chatWithAnn->Member("ann")->userName("ann_1");
  }
  // The manager's instance points at a member of this fixture, so it is cleared before that member
  // is destroyed.
  ~OneVOneSettings() override {
    QBChatManager::SetInstance(nullptr);
    PlayerProfile::ResetForTests();
  }
  void Open() {
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = chatWithAnn;
    screen->Show(true, input);
  }
  // Raises the listener's click directly, without a pointer, so the button's place and size play
  // no part in the report test.
  void TapReport() { engine::ui::EventListener::get(*screen->mReportBtn).onClick.raise(*screen->mReportBtn); }

  ReportingChat chat;
  Handle<RecordingPopups> popups;
  Handle<QBOneVOneChatSettingScreen> screen;
  std::shared_ptr<QBChatConversation> chatWithAnn = std::make_shared<QBChatConversation>();
};

// The block button is switched on by hand between the two openings; otherwise the second check
// would pass merely because the first opening had left it off.
TEST_F(OneVOneSettings, ShowsTheOtherPlayerWithTheReportButtonInTheBlockButtonsPlaceAndNoBlockButton) {
  Open();
  EXPECT_EQ(screen->mPlayerDisplayNameLabel->text(), "<i>Ann</i>");
  EXPECT_FALSE(screen->mPlayerDisplayNameLabel->supportEncoding());
  EXPECT_EQ(screen->mPlayerUserNameLabel->text(), "ann_1");
  EXPECT_FALSE(screen->mBlockButton->activeSelf());
  EXPECT_EQ(screen->mReportBtnWidget->bottomAnchor.absolute, 0);
  screen->Hide();
  screen->mBlockButton->setActive(true);
  Open();
  EXPECT_FALSE(screen->mBlockButton->activeSelf()) << "hidden on every enabling";
}

// Three paths through one screen: "no" sends nothing, "yes" with a refused report sends it and
// stays silent, and "yes" with an accepted report adds the second alert. The recorders are emptied
// for each case because the screen and the chat live on between them.
TEST_F(OneVOneSettings, AReportIsSentOnlyAfterYesAndOnlyASuccessSaysSo) {
  Open();
  struct Case {
    bool yes, reportOk;
    std::vector<std::string> reports, shown;
  };
  const std::string ask = "Alert / Do you want to report this user? {Yes, No}";
  const Case cases[] = {
      {false, true, {}, {ask}},
      {true, false, {"ann 2"}, {ask}},
      {true, true, {"ann 2"}, {ask, "Alert / This user has been reported. {OK}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yes ? "yes" : "no") + (c.reportOk ? ", reported" : ", refused"));
    chat.reports.clear();
    popups->shown.clear();
    popups->answers.clear();
    chat.reportOk = c.reportOk;
    TapReport();
    // The tap alone must leave exactly one question waiting. This is an ASSERT because the next
    // line indexes the list.
    ASSERT_EQ(popups->answers.size(), 1u);
    popups->answers[0](c.yes);
    EXPECT_EQ(chat.reports, c.reports);
    EXPECT_EQ(popups->shown, c.shown);
  }
}

// Gives the popup three radio buttons, each with its toggle on the same object and its label on a
// child. Their order in mRadioToggle matters: the test takes index 1 for one week.
class MutePopup : public testing::ChatScreenScene {
 protected:
  MutePopup() {
    Handle<GameObject> object = GameObject::create("Mute", *rootObject);
    popup = object->addComponent<QBMuteGroupNotificationsPopUp>();
    for (int i = 0; i < 3; ++i) {
      Handle<GameObject> button = GameObject::create("Radio" + std::to_string(i), *object);
      Handle<widgets::RadioToggle> radio = button->addComponent<widgets::RadioToggle>();
      radio->mRadioToggle = button->addComponent<engine::ui::Toggle>();
      radio->mRadioToggle->group = 48;
      radio->mLabel = GameObject::create("Label", *button)->addComponent<engine::ui::Label>();
      popup->mRadioToggle.push_back(radio);
    }
    engine.runFrames(1);  // the radio buttons hear their toggles from their start
  }
  Handle<QBMuteGroupNotificationsPopUp> popup;
};

// Each callback writes its own prefix and the duration's number, so "ok 0" and "cancel 1" show
// both which one ran and what it was given. The first answer comes with no button touched and so
// shows the starting choice.
TEST_F(MutePopup, OkOnANewPopupReportsEightHoursAndCancelAfterOneWeekReportsOneWeekEachClosingIt) {
  std::vector<std::string> heard;
  const auto record = [&](const char* what) {
    return [&heard, what](QBMuteNotificationDuration d) { heard.push_back(what + std::to_string(int(d))); };
  };
  popup->SetUpMuteNotificationPopUp(record("ok "), record("cancel "));
  EXPECT_EQ(popup->mRadioToggle[1]->mLabel->text(), "1 Week");
  popup->OnOkBtnTap();
  EXPECT_FALSE(popup->gameObject().activeSelf());

  // Closing switches the popup's object off, so it is switched on and set up again before each
  // further use.
  popup->gameObject().setActive(true);
  popup->SetUpMuteNotificationPopUp(record("ok "), record("cancel "));
  popup->mRadioToggle[1]->mRadioToggle->setValue(true);
  popup->OnCancelButtonTap();
  EXPECT_EQ(heard, (std::vector<std::string>{"ok 0", "cancel 1"}));
  EXPECT_FALSE(popup->gameObject().activeSelf());

  popup->gameObject().setActive(true);
  // Empty callbacks are allowed: the popup still closes, and the one-week choice made before this
  // set-up is still the selected one.
  popup->SetUpMuteNotificationPopUp(nullptr, nullptr);
  popup->OnOkBtnTap();
  EXPECT_EQ(heard.size(), 2u) << "without callbacks it only closes";
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->SelectedDuration(), QBMuteNotificationDuration::eOneWeek) << "kept across set-ups";
}

}  // namespace
}  // namespace quenbrook::chat
