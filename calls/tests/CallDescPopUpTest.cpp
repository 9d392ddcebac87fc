// The speech bubble beside the call button: its form and text by type, its mirrored left
// layout, its showing 0.1 s after the set-up, and the hides an earlier set-up asked for.
#include <gtest/gtest.h>

#include "calls/screens/CallPanelViews.h"
#include "calls/tests/CallScreensFixture.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::ChatHeadPosition;
using Type = QBAudioCallDescPopUpType;

// Gives the bubble a bare button to stand beside and a full-size panel, without building the real
// call button. The button's handle is kept because the tests compare the label's anchor with it.
class CallDescPopUp : public CallScreens {
 protected:
  void SetUp() override {
    CallScreens::SetUp();
    if (HasFatalFailure()) return;
    button_ = callparts::Button(*root_, "CallButton", "Clear", callparts::kDepth, 120, 120, -400, 600);
    panel_ = engine::handleOf(callparts::Picture(*root_, "Panel", "Clear", 0, 1080, 1920)->gameObject());
    popup_ = callparts::DescPopUp(*root_, button_, panel_);
  }
  // The bubble has a single-line and a multi-line holder. Checking both shows that the right form
  // appeared and that the other one stayed hidden.
  bool SingleShown() const { return Shown(popup_->mSingleLineDescHolder); }
  bool MultiShown() const { return Shown(popup_->mMultiLineDescHolder); }

  engine::Handle<engine::GameObject> button_, panel_;
  engine::Handle<QBAudioCallDescPopUp> popup_;
};

TEST_F(CallDescPopUp, EachTypeTakesItsFormAndTextAndShowsATenthOfASecondAfterTheSetUp) {
  popup_->InitializePopUp(Type::eOnBoarding, ChatHeadPosition::eRight, false, "p1", "ignored", "");
  EXPECT_TRUE(popup_->gameObject().activeSelf());
  // Checked before any time passes, since the form is shown by a delayed step and not by the
  // set-up call.
  EXPECT_FALSE(SingleShown() || MultiShown()) << "no form before 0.1 s";
  Pass(0.1);
  EXPECT_TRUE(MultiShown());
  EXPECT_FALSE(SingleShown());
  EXPECT_EQ(popup_->mMultiLineDescLabel->text(), QBAudioCallDescPopUp::kOnBoardingDesc) << "its text is fixed";
  EXPECT_EQ(popup_->mMultiLineDescBg->transform().localScale().x, 1.0f);

  // A name is no markup: it prints as written.
  popup_->InitializePopUp(Type::eIncomingCall, ChatHeadPosition::eLeft, false, ann_.id, "[b]Ann[/b] is calling", "");
  // The multi-line form was still up from the first set-up, so this fails if a new set-up leaves
  // the old form showing.
  EXPECT_FALSE(SingleShown() || MultiShown()) << "both forms hide at each set-up";
  Pass(0.1);
  EXPECT_TRUE(SingleShown());
  // Compares the printed text, because markup taken as such would lose its tags there.
  EXPECT_EQ(popup_->mSingleLineDescLabel->printedText(), "[b]Ann[/b] is calling");
  EXPECT_EQ(popup_->mSingleLineDescBg->transform().localScale().x, -1.0f) << "mirrored on the left";
  EXPECT_EQ(popup_->mSingleLineDescLabel->pivot(), engine::ui::Pivot::Left);
  EXPECT_EQ(popup_->mSingleLineDescLabel->leftAnchor.target.get(), button_.get());
  EXPECT_EQ(popup_->mSingleLineDescLabel->leftAnchor.absolute, 160);
  // On the left side only the left anchor ties the label to the button; a right anchor left over
  // from the other layout would hold it at both ends.
  EXPECT_FALSE(popup_->mSingleLineDescLabel->rightAnchor.target);

  popup_->InitializePopUp(Type::eUnmuteCall, ChatHeadPosition::eLeft, false, "", "", "");
  Pass(0.1);
  EXPECT_EQ(popup_->mMultiLineDescLabel->text(), QBAudioCallDescPopUp::kUnmuteDesc);
  EXPECT_EQ(popup_->mMultiLineDescLabel->leftAnchor.absolute, -454);
  // This type has no fixed text, so its bubble depends on the text the caller passes.
  EXPECT_EQ(QBAudioCallDescPopUp::GetDescFor(Type::eJoinCall), "");

  ui.click(popup_->mMultiLineDismissButton);
  EXPECT_FALSE(popup_->gameObject().activeSelf()) << "a tap dismisses it";
}

// The join bubble starts at 0 s with its hide due at 5 s, and the invitation starts at 3 s with
// its hide due at 8 s. The first check falls at 5.5 s, past the old hide, and the last at 8.1 s,
// just past the new one.
TEST_F(CallDescPopUp, AnInvitationShownThreeSecondsAfterAJoinBubbleStaysItsOwnFiveSeconds) {
  popup_->InitializePopUp(Type::eJoinCall, ChatHeadPosition::eRight, true, bob_.id, "Bob joined", "");
  Pass(3);
  popup_->InitializePopUp(Type::eIncomingCall, ChatHeadPosition::eRight, true, ann_.id, "Ann is calling", "");
  Pass(2.5);
  EXPECT_TRUE(popup_->gameObject().activeSelf()) << "the join bubble's hide was cancelled";
  EXPECT_EQ(popup_->mSingleLineDescLabel->text(), "Ann is calling");
  Pass(2.6);
  EXPECT_FALSE(popup_->gameObject().activeSelf()) << "its own hide, 5 s after it";
}

}  // namespace
}  // namespace quenbrook
