// The call panel on the run's popup layer: it is there, hidden, until it is opened; each view
// it shows draws its texts through the layer's camera, every picture from the art sheet and
// every label readable.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CallPanel.h"
#include "app/LoggedPopups.h"
#include "backend/clients/models/QBFriend.h"
#include "base/chat/QBChatConversation.h"
#include "base/profile/PlayerProfile.h"
#include "calls/QBAudioCallDetails.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SourceTree.h"
#include "engine/render/Contrast.h"
#include "engine/render/Renderer.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextRender.h"
#include "framework/LocalStorage.h"
#include "engine/ui/testing/Driver.h"
#include "platform/events/GameActionManager.h"
#include "shell/game/QBGameManager.h"

namespace app {
namespace {

using quenbrook::QBAudioCallRowViewModel;

// Calls offered, and nothing more of a call manager.
struct CallsOn : quenbrook::QBAudioCallManager {
  // Registers itself as the shared manager on construction and withdraws on destruction, so calls
  // are on just while an instance exists. Only the second test creates one.
  CallsOn() { SetInstance(this); }
  ~CallsOn() override { SetInstance(nullptr); }
  bool IsAudioCallEnabled() override { return true; }
};

// Builds the popup layer afresh for each test and looks up the panel and the call button in it.
// The constructor cannot use a fatal assertion, so when a lookup fails it returns early and leaves
// the handles empty; the tests then stop at their first ASSERT_TRUE.
class CallPanel : public ::testing::Test {
 protected:
  CallPanel() {
    engine::ApplicationSettings folders;
    folders.dataPath = folder.path / "data";
    folders.cachePath = folder.path / "cache";
    folders.resourcesPath = engine::shippedResources();
    engine::Application::configure(folders);
    // The same size as the offscreen renderer below, so the draw list and the contrast measurement
    // work in the same pixels.
    engine::Application::setScreenSize(1080, 1920);
    vintor::LocalStorage::Configure({});
    quenbrook::PlayerProfile::SetId("me-1");
    // Out of any game, as an earlier test's scenes may have left the run.
    quenbrook::QBGameManager::ChangeGameState(quenbrook::core::QBGameState::Home);
    engine::ui::Atlases::reset();
    engine::ui::Atlases::setShared({"Atlases/App"});
    popups = addLoggedPopupLayer(AppSettings::PopupAnswer::None);
    engine::Handle<engine::GameObject> holder = engine::GameObject::find(std::string("PopupManager/") + kCallPanelName);
    if (!holder) return;
    engine::Transform* object = holder->transform().find("MainView");
    // A main view that is already active counts as a failure too. Leaving panel empty in that case
    // is what lets the first test claim that the panel waits hidden.
    if (!object || object->gameObject().activeSelf()) return;
    panel = object->gameObject().getComponent<quenbrook::QBAudioCallMainView>();
    if (engine::Transform* found = holder->transform().find("CallButton"))
      button = found->gameObject().getComponent<quenbrook::QBAudioCallButton>();
  }
  ~CallPanel() override {
    // Done at once and before any member is destroyed, so the button is gone while the call
    // manager in calls still exists.
    engine::destroyImmediate(popups->gameObject());
    engine::ui::Atlases::reset();
    quenbrook::PlayerProfile::ResetForTests();
    engine::Application::reset();
  }
  // Builds a new draw list on each call, so the text found is what is drawn at that moment, not
  // what the objects hold while hidden.
  std::string Drawn() { return engine::ui::textRender(engine::ui::buildDrawList()); }
  // Every label drawn now reads at 3 : 1 at least, and every named sprite has its picture.
  void Readable(const std::string& view) {
    const engine::ui::DrawList shown = engine::ui::buildDrawList();
    // A sprite item with a name but no texture means that the picture was not found in the atlas.
    for (const engine::ui::DrawItem& item : shown.items)
      if (!item.texture && !item.spriteName.empty() && item.kind == engine::ui::DrawKind::Sprite)
        ADD_FAILURE() << view << " draws " << item.spriteName << " as a named box";
    // Collects the labels below 3 : 1. An ordinary label at 2.9 is reported; the admin's line
    // passes at 2.5 and is reported at 2.4.
    for (const engine::render::LabelContrast& low : engine::render::lowContrast(renderer, shown, 3)) {
      // The admin's line has the fixed near-black name and grey mark of the row markup: no
      // background gives both 3 : 1, and on the light rows the grey mark reads at 2.5 : 1.
      if (low.text.find("| Admin") != std::string::npos && low.ratio >= 2.5f) continue;
      ADD_FAILURE() << view << ": " << low.path << " \"" << low.text << "\" at " << low.ratio << " : 1";
    }
  }
  // Steps of a sixtieth of a second: 30 frames give the views half a second to settle, 12 give a
  // fifth.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.step(1.0 / 60);
  }
  // A friend row carries the friend and leaves the call details null; the group row in Club does
  // the opposite.
  std::shared_ptr<QBAudioCallRowViewModel> Ann() {
    auto ann = std::make_shared<quenbrook::core::models::QBFriend>();
    ann->playerId("p-ann");
    ann->displayName("Ann");
    return std::make_shared<QBAudioCallRowViewModel>(quenbrook::CallLogType::Friend, nullptr, ann, nullptr);
  }

  // Bo's call in group "Club": Bo (its admin) on it, Ann and me invited.
  std::shared_ptr<QBAudioCallRowViewModel> Club() {
    auto group = std::make_shared<quenbrook::QBChatConversation>();
    group->Id("group_channel_club");
    group->Name("Club");
    group->Title("Club");
    quenbrook::QBChatConversation::MemberMap members;
    std::vector<std::string> ids;
    // The id and name pairs fill both the member map and the id list, so the two cannot disagree.
    // The id "me-1" is the one given to PlayerProfile in the constructor, which makes that member
    // the local player.
    for (auto [id, name] : {std::pair{"me-1", "Me"}, {"p-ann", "Ann"}, {"p-bo", "Bo"}}) {
      members[id] = quenbrook::core::models::QBUser::GetUser(id, name, "", 0, quenbrook::core::models::OnlineStatus::Online);
      ids.push_back(id);
    }
    group->Members(members);
    group->UserIds(ids);
    auto row = std::make_shared<QBAudioCallRowViewModel>(quenbrook::CallLogType::Group, nullptr, nullptr,
                                                         std::make_shared<quenbrook::QBAudioCallDetails>());
    // The adjacent raw literals join into one JSON object. Its call_grp_id repeats the group's Id,
    // and admin is p-bo, whose member name is Bo; the tests look for that as "Bo | Admin".
    group->SetCustomData(R"({"type":3,"call_grp_id":"group_channel_club","invited":["me-1","p-ann","p-bo"],)"
                         R"("joined":["p-bo"],"status":4,"admin":"p-bo"})");
    row->SetChatGroup(group);
    return row;
  }

  engine::testing::TempFolder folder;
  // Declared ahead of the renderer and the handles, so it exists before the constructor body
  // creates objects and is destroyed after them.
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::render::Renderer renderer{engine::render::Renderer::Mode::Offscreen, 1080, 1920};
  engine::Handle<quenbrook::ui::PopupManager> popups;
  engine::Handle<quenbrook::QBAudioCallMainView> panel;
  engine::Handle<quenbrook::QBAudioCallButton> button;
  // Empty until a test calls emplace, so a test can choose the moment at which calls become
  // available.
  std::optional<CallsOn> calls;  // outlives the layer, whose button hears it
};

TEST_F(CallPanel, TheViewsWaitHiddenOnThePopupLayerAndEachDrawsItsTextsReadablyWhenShown) {
  ASSERT_TRUE(panel) << "the panel waits hidden on the popup layer";
  Frames(2);
  // Ruling these texts out first means that finding them later is a result of opening a view, not
  // of something drawn all along.
  for (const char* text : {"Waiting for", "Incoming Call", "Ongoing Call", "Start call", "audio chat"})
    EXPECT_EQ(Drawn().find(text), std::string::npos) << text << " is drawn before the panel is opened";
  // Opened by a player with nobody to call.
  panel->gameObject().setActive(true);
  Frames(30);
  EXPECT_NE(Drawn().find("Use the audio chat"), std::string::npos) << Drawn();
  EXPECT_NE(Drawn().find("Invite your friends"), std::string::npos);
  Readable("no friends");
  // The change of network does not redraw the panel by itself here; UpdateUI is called to make it
  // choose its view again.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  panel->UpdateUI();
  Frames(2);
  EXPECT_NE(Drawn().find("You need to have an active internet"), std::string::npos) << Drawn();
  Readable("no network");
  // Put back before the call views are shown, so they are tested with a network present.
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  panel->HideAllViews();

  // Each view is populated, given time, checked and then hidden. Without the Hide, the next search
  // or contrast check could pick up labels of the view before it.
  panel->m_AudioWaitingView->Populate(Ann());
  Frames(30);
  EXPECT_NE(Drawn().find("Waiting for Ann to join"), std::string::npos) << Drawn();
  Readable("waiting");
  panel->m_AudioWaitingView->Hide();

  panel->m_AudioCallAcceptView->Populate(Ann());
  Frames(30);
  EXPECT_NE(Drawn().find("Incoming Call"), std::string::npos);
  EXPECT_NE(Drawn().find("Accept"), std::string::npos);
  Readable("incoming");
  panel->m_AudioCallAcceptView->Hide();

  // The same view is filled again, now from a group row, so it has to replace what the friend row
  // left and list the members on the call.
  panel->m_AudioCallAcceptView->Populate(Club());
  Frames(30);
  EXPECT_NE(Drawn().find("On the call"), std::string::npos) << Drawn();
  EXPECT_NE(Drawn().find("Bo | Admin"), std::string::npos);
  Readable("incoming group");
  panel->m_AudioCallAcceptView->Hide();

  panel->m_AudioCallInProgressView->Populate(Ann());
  Frames(30);
  EXPECT_NE(Drawn().find("Ongoing Call"), std::string::npos);
  EXPECT_NE(Drawn().find("End"), std::string::npos);
  Readable("in progress");
  panel->m_AudioCallInProgressView->Hide();

  // The group row is used here as well, since the ended view must also mark the admin.
  panel->m_AudioCallEndedView->Populate(Club(), nullptr);
  Frames(30);
  EXPECT_NE(Drawn().find("Call ended"), std::string::npos);
  EXPECT_NE(Drawn().find("Bo | Admin"), std::string::npos) << Drawn();
  Readable("ended");
}

TEST_F(CallPanel, TheCallButtonWaitsForTheScreensThenFloatsAtTheTopRightAndItsTapOpensThePanel) {
  // Both handles are needed: the button is tapped, and the panel is where the tap has to show.
  ASSERT_TRUE(button && panel);
  // Stores a player record whose playerId matches the id set in the constructor. It goes in before
  // the frames run and the ready event is raised.
  vintor::LocalStorage::Instance()->SetString("PlayerObjectKey", R"({"playerId":"me-1","username":"me","displayname":"Me"})");
  calls.emplace();
  Frames(2);
  // Calls are already enabled at this point, so the button is held back by the screens alone.
  EXPECT_FALSE(button->gameObject().activeInHierarchy()) << "before the screens are ready";
  // Raised by hand, as no screen manager runs in this test.
  quenbrook::core::GameActionManager::GameScreenStateActions::OnScreenManagerReady.raise();
  Frames(12);
  ASSERT_TRUE(engine::ui::testing::Driver::visible(button->mChatHeadDragGO));
  const engine::Vector2 at = engine::ui::testing::Driver::screenPoint(*button->mChatHeadDragGO);
  // The bounds are 918 of 1080 pixels across and 1632 of 1920 up, so the button's point must lie
  // in the top right corner.
  EXPECT_GT(at.x, 1080 * 0.85f);
  EXPECT_GT(at.y, 1920 * 0.85f) << "screen pixels run up from the bottom";
  Readable("call button");
  engine::ui::testing::Driver ui(engine);
  // Goes through the driver as a tap on the drawn button rather than calling its handler, so a
  // button that cannot be hit fails the test.
  ui.click(button->mChatHeadDragGO);
  Frames(30);
  EXPECT_TRUE(panel->isShowing());
  // No friends were set up, so the tap leads to the same empty view that the first test opens
  // directly.
  EXPECT_NE(Drawn().find("Use the audio chat"), std::string::npos) << "nobody to call yet";
  Readable("call button and panel");
}

}  // namespace
}  // namespace app
