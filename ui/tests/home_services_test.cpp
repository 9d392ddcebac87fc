// What the home screen reads of the chat core to decide on its online-friends strip.
#include <gtest/gtest.h>

#include "platform/chat/QBChatManager.h"
#include "home_launch_support.h"
#include "platform/analytics/AnalyticsParameterTracking.h"

namespace quenbrook::home::testing {
namespace {

class HomeServices : public LaunchTest {};

// Five sessions pass before the first question, so the window must count from that question and
// not from the first session: asked at 5, 6 and 7 the entry shows, at 8 it doesn't.
TEST_F(HomeServices, TheInviteFriendEntryShowsForThreeSessionsFromTheFirstTimeItIsAsked) {
  AnalyticsParameterTracking& tracking = AnalyticsParameterTracking::Instance();
  for (int i = 0; i < 5; ++i) tracking.IncrementSessionCount(QBConstants::PlatformAppName);
  ASSERT_EQ(tracking.TotalSessions(), 5);
  QBChatManager& chat = QBChatManager::Instance();
  EXPECT_TRUE(chat.VisibleConversations().empty());
  std::vector<bool> shown;
  for (int session = 5; session <= 8; ++session) {
    // Asked before the increment, so each answer belongs to the session number in the loop.
    shown.push_back(chat.CanShowInviteFriend());
    tracking.IncrementSessionCount(QBConstants::PlatformAppName);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

}  // namespace
}  // namespace quenbrook::home::testing
