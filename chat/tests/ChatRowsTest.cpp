// The chat list's rows as the player reads them: status lines and date markers, text
// bubbles on either side with escaped text and link markup, the sender's picture, and invite
// bubbles that answer and follow the other invites of the chat.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/tests/ChatScreensRun.h"
#include "engine/SourceTree.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/EventSystem.h"
#include "platform/events/QBEventManager.h"
#include "platform/ui/QBColorUtility.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {
namespace {

using engine::ui::Pivot;
using engine::ui::Sprite;
using testing::OnlineStatus;

// Shows chosen messages in the chat list's grid and inspects the widgets of the rows bound to
// them. A test sets the message list the grid reads, has the grid populate, and takes a row by
// index. Some tests then swap the list and refresh, so that the same row is bound again and
// anything left from its former message would show. The last two tests look at no conversation;
// they walk the templates under the root object for missing pictures and small text.
class ChatRows : public testing::ChatListRun {
 protected:
  // The conversation of these messages, shown; the row of message `index` (the list holds
  // them all).
  QBPoolableChatMessage& Show(std::vector<std::shared_ptr<QBChatMessage>> shown, int index = 0) {
    // The list is replaced before the grid populates, since the grid reads its rows from it. The
    // reference returned is to a row that a later refresh may bind to another message.
    messages = std::move(shown);
    grid->PopulateRecentMessages(int(messages.size()), true, -1, -1);
    return Row(index);
  }
  static std::string Header(QBPoolableChatMessage& row) { return row.m_statusView->m_HeaderLabel->text(); }
  std::shared_ptr<QBChatMessage> Status(const std::string& type, const std::string& sender, int64_t at) {
    // The text is the same for whatever sender is given, so a row that reads differently took its
    // words from somewhere other than the message.
    auto message = Text("s-" + type + std::to_string(at), "Ann joined", sender);
    message->CustomType(type);
    message->CreationTimeStamp(at);
    return message;
  }
};

TEST_F(ChatRows, MyNewUserStatusIsADateMarkerAndEveryOtherStatusShowsItsText) {
  const int64_t now = Now(), day = 24 * 3600;
  struct Case {
    const char* type;
    const char* sender;
    int64_t at;
    std::string shown;
  };
  // The date marker needs both conditions: the fourth case has the type but another sender, the
  // fifth has my own sender but another type, and both show their text.
  const Case cases[] = {
      {"newuser", "me", now, "Today"},
      {"newuser", "me", now - day, "Yesterday"},
      {"newuser", "me", now - 5 * day, QBUtility::GetLongDateDisplayString(now - 5 * day)},
      {"newuser", "ann", now, "Ann joined"},
      {"grpcreated", "me", now, "Ann joined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " by " + c.sender);
    QBPoolableChatMessage& row = Show({Status(c.type, c.sender, c.at)});
    EXPECT_EQ(Header(row), c.shown);
    EXPECT_TRUE(row.m_statusView->gameObject().activeSelf());
    EXPECT_FALSE(row.BG->gameObject().activeSelf());
    EXPECT_FALSE(row.ProfileDispUI->gameObject().activeSelf());
    EXPECT_EQ(row.m_statusView->m_BG->color(), QBColorUtility::GetColor("DED5CB"));
    // A status row adds the vertical padding once to its view's height, unlike a text row, which
    // adds it twice and 10 more.
    EXPECT_EQ(row.Height(), int(row.BGPadding.y) + row.m_statusView->Height());
  }
  // The third expectation comes from the same utility the rows may use, so this makes sure that
  // five days back is not simply called "Yesterday".
  EXPECT_NE(cases[2].shown, "Yesterday");
  // A line its sender made before having a name reads with the name they have now; one that
  // names someone stands as it is.
  for (const auto& [sent, shown] : {std::pair{" joined Jollivo", "Ann joined Jollivo"},
                                    std::pair{"Bo joined Jollivo", "Bo joined Jollivo"}}) {
    // A line made without a name begins with a space, and the current name goes in front of it: "
    // joined Jollivo" reads "Ann joined Jollivo". A line that starts with a name gets nothing
    // added.
    auto message = Status("newuser", "ann", now);
    message->Message(sent);
    EXPECT_EQ(Header(Show({message})), shown) << sent;
  }
}

TEST_F(ChatRows, ATextShowsItsAddressesAsLinksAndEverythingElseEscaped) {
  struct Case {
    const char* text;
    const char* link;
  };
  // Each text pairs an address with something shaped like a markup tag, so making links and
  // escaping the rest are tested on the same string.
  const Case cases[] = {
      {"see www.example.com [b]now[/b]", "[url=http://www.example.com]"},
      {"write to ann@example.com [ff0000]", "[url=mailto:ann@example.com]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QBPoolableChatMessage& row = Show({Text("t1", c.text, "ann", "[b]Ann[/b]")});
    const engine::ui::Label& label = *row.TextMsgLabel;
    // Links work only with markup turned on, which is why brackets typed by a player have to be
    // escaped.
    EXPECT_TRUE(label.supportEncoding());
    EXPECT_EQ(label.text(), QBUtility::Linkify(c.text));
    EXPECT_NE(label.text().find(c.link), std::string::npos) << label.text();
    EXPECT_EQ(label.printedText(), c.text) << "the player reads the text as written, tags and all";
    EXPECT_EQ(row.SenderLabel->printedText(), "[b]Ann[/b]");
    EXPECT_TRUE(row.TimeLabel->gameObject().activeSelf());
    // The bubble holds the text: its height is the labels' and the padding.
    EXPECT_GE(row.BG->height(), label.printedHeight() + 2 * int(row.BGPadding.y));
    // For example, a bubble 60 high with a vertical padding of 8 makes a row of 60 + 16 + 10 = 86.
    EXPECT_EQ(row.Height(), row.BG->height() + 2 * int(row.BGPadding.y) + 10);
  }
  // A text longer than the share of the row wraps inside it and the row grows.
  QBPoolableChatMessage& row = Show({Text("t2", std::string(200, 'a') + " " + std::string(200, 'b'))});
  // The limit is four fifths of the row, cut to a whole number. Each run of 200 letters has no
  // space to break at, so wrapping must also work inside a word.
  EXPECT_LE(row.TextMsgLabel->width(), int(float(row.ParentWidget->width()) * 0.8f));
  EXPECT_GT(row.TextMsgLabel->printedHeight(), row.TextMsgLabel->fontSize());
}

TEST_F(ChatRows, MineSitOnTheRightWithThePictureOnItsRightAndOthersOnTheLeftMirrored) {
  // Both rows are shown in one conversation, so their positions can be compared with each other
  // and not with fixed numbers.
  Show({Text("a", "hello", "me", "Me"), Text("b", "hi", "ann", "Ann")});
  QBPoolableChatMessage& mine = Row(0);
  QBPoolableChatMessage& theirs = Row(1);
  EXPECT_EQ(mine.Direction(), screens::DisplayDirection::Right);
  EXPECT_EQ(mine.BG->pivot(), Pivot::Right);
  EXPECT_GT(mine.BG->transform().localPosition().x, 0);
  EXPECT_EQ(mine.BG->flip.get(), Sprite::Flip::Nothing);
  EXPECT_GT(mine.ProfileDispUI->transform().localPosition().x, mine.BG->transform().localPosition().x);
  EXPECT_EQ(mine.ProfileDispUI->DisplayPic->pivot(), Pivot::Right);

  EXPECT_EQ(theirs.Direction(), screens::DisplayDirection::Left);
  EXPECT_EQ(theirs.BG->pivot(), Pivot::Left);
  // The exact negative means the two bubbles mirror each other around the row's middle.
  EXPECT_EQ(theirs.BG->transform().localPosition().x, -mine.BG->transform().localPosition().x);
  EXPECT_EQ(theirs.BG->flip.get(), Sprite::Flip::Horizontally);
  EXPECT_LT(theirs.ProfileDispUI->transform().localPosition().x, theirs.BG->transform().localPosition().x);
  // The picture over the bubble's top corner leaves the sender's name whole.
  for (QBPoolableChatMessage* row : {&mine, &theirs}) {
    // Corner 0 supplies the low x and y and corner 2 the high ones. The boxes are apart when one
    // ends where the other begins or earlier, on either axis: a name from x 10 to 90 and a picture
    // from 90 to 130 count as apart.
    const auto name = row->SenderLabel->worldCorners(), picture = row->ProfileDispUI->DisplayPic->worldCorners();
    const bool apart = name[2].x <= picture[0].x || picture[2].x <= name[0].x || name[2].y <= picture[0].y ||
                       picture[2].y <= name[0].y;
    EXPECT_TRUE(apart) << (row == &mine ? "mine" : "theirs") << ": the name from x " << name[0].x << " to " << name[2].x
                       << ", y " << name[0].y << " to " << name[2].y << "; the picture from x " << picture[0].x << " to "
                       << picture[2].x << ", y " << picture[0].y << " to " << picture[2].y;
  }
}

TEST_F(ChatRows, ARowReboundToASenderWithoutAPictureShowsThePlaceholderNotTheFormerOne) {
  auto withPicture = Text("a", "hello", "bob", "Bob");
  auto without = Text("b", "hi", "cid", "Cid");
  auto noSender = Text("c", "hey", "dee", "Dee");
  // The second case has no sender object at all; the row must still take the id this message
  // reports and not keep Bob's.
  noSender->Sender(nullptr);
  for (const auto& next : {without, noSender}) {
    SCOPED_TRACE(next->SenderName());
    QBPoolableChatMessage& row = Show({withPicture});
    const auto former = std::make_shared<engine::Texture>(8, 8);
    row.ProfileDispUI->DisplayPic->setTexture(former);  // as Bob's picture would have arrived
    // Swapping the list and refreshing binds the existing row again, which the check of its
    // message confirms; only then does an empty texture show that the old picture was cleared.
    messages = {next};
    grid->RefreshData();
    EXPECT_EQ(row.Message(), next);
    EXPECT_EQ(row.ProfileDispUI->DisplayPic->texture(), nullptr);
    EXPECT_EQ(row.ProfileDispUI->PlayerId(), next->SenderId());
  }
}

TEST_F(ChatRows, AKindWithNoFormOfItsOwnShowsNoTextAndNotTheFormerBubblesShape) {
  // The first message is made very tall on purpose, so a size left over from it could not pass for
  // the next one's.
  QBPoolableChatMessage& row = Show({Text("t", std::string(300, 'a') + " " + std::string(300, 'b'))});
  const int tall = row.BG->height();
  auto unknown = Text("u", "data for the lobby", "ann");
  // This type has neither a text bubble nor an invite view, so the row must hide the data it
  // carries.
  unknown->CustomType("invresp");
  messages = {unknown};
  grid->RefreshData();
  EXPECT_EQ(row.TextMsgLabel->text(), "");
  EXPECT_FALSE(row.m_gameInviteView->gameObject().activeSelf());
  EXPECT_LT(row.BG->height(), tall);
  EXPECT_LT(row.Height(), tall);
}

TEST_F(ChatRows, EveryPictureTheTemplatesNameIsInTheShippedArt) {
  engine::ApplicationSettings settings;
  // Only the resources come from the shipped art; data and cache stay in the test's own folder.
  settings.dataPath = folder.path / "data";
  settings.cachePath = folder.path / "cache";
  settings.resourcesPath = engine::shippedResources();
  engine::Application::configure(settings);
  engine::ui::Atlases::setShared({"Atlases/App"});
  std::vector<std::string> missing;
  // A std::function is used because the walk calls itself for each child, which a plain lambda
  // cannot do by its own name.
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& object) {
    // A sprite with no name is skipped, as it asks for no picture; one with a name but no frame is
    // reported with its object.
    for (const engine::Handle<Sprite>& sprite : object.getComponents<Sprite>())
      if (!sprite->spriteName().empty() && !sprite->frame()) missing.push_back(object.name() + ": " + sprite->spriteName());
    for (engine::Transform* child : object.transform().children()) walk(child->gameObject());
  };
  walk(*rootObject);
  // The shared atlases are global state, so they are emptied again for whatever runs next.
  engine::ui::Atlases::setShared({});
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// 20 units print 12 pixels on the 1280 x 800 window, the smallest a player reads.
TEST_F(ChatRows, EveryTextTheTemplatesPrintIsAtLeastTheSmallestAPlayerReads) {
  std::vector<std::string> small;
  // A size of exactly 20 passes. Labels that fall short are gathered with their sizes, so one
  // failure lists them together.
  for (const engine::Handle<engine::ui::Label>& label : rootObject->getComponentsInChildren<engine::ui::Label>(true))
    if (label->fontSize() < 20) small.push_back(label->gameObject().name() + ": " + std::to_string(label->fontSize()));
  EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

}  // namespace
}  // namespace quenbrook
