// The card game's pictures by URL: one download per URL at a time however many widgets wait,
// the staging host's pictures fetched from the release host, and failures told, over TLS
// from the content host's stand-in.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Resources.h"
#include "engine/tests/foundation_support.h"
#include "framework/HttpRequest.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

// Path of the one good picture the tests ask for. Joined to the content host's address it makes
// the URL, and alone it is the key for counting how often that host was asked.
constexpr const char* kPicture = "/jollivo/share/invite_room.png";

// Opens the scene before each test, on top of the base fixture's content host, whose request
// counts let a test tell a fetch from an answer already at hand.
class CardImages : public CardSceneWithPictures {
 protected:
  void SetUp() override {
    CardSceneWithPictures::SetUp();
    Open();
  }
  // The widget starts with a 1x1 texture so that three outcomes can be told apart: an empty
  // texture means the fetch cleared it, the same pointer means it was left alone, and a width
  // above 1 means a real picture arrived.
  engine::Handle<engine::ui::TextureWidget> Widget(const std::string& name) {
    auto widget = engine::GameObject::create(name)->addComponent<engine::ui::TextureWidget>();
    widget->setTexture(std::make_shared<engine::Texture>(1, 1));
    return widget;
  }
  // Makes a callback that writes one line per call, such as "deck none for <url>" when no texture
  // came, or the texture's name in place of "none". The list is held by reference and must outlive
  // the fetch; the label is copied.
  Tullimo::TextureDone Told(std::vector<std::string>& told, const std::string& who) {
    return [&told, who](const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
      told.push_back(who + (texture ? " " + texture->name() : " none") + " for " + url);
    };
  }
};

TEST_F(CardImages, TwoWidgetsOfOneUrlShareOneDownloadAndAreToldNewestFirst) {
  const std::string url = content.host.url(kPicture);
  auto first = Widget("First"), second = Widget("Second");
  std::vector<std::string> told;
  state->FetchImage(url, first, false, Told(told, "first"));
  state->FetchImage(url, second, true, Told(told, "second"));
  EXPECT_FALSE(first->texture()) << "cleared while it waits";
  ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
  // The URL stands twice in each entry, once as the texture's name and once as the address handed
  // to the callback. The second widget asked later and is told first.
  EXPECT_EQ(told, (std::vector<std::string>{"second " + url + " for " + url, "first " + url + " for " + url}));
  // Pointer equality: both widgets hold the same texture object, not two decoded copies.
  EXPECT_EQ(first->texture(), second->texture());
  EXPECT_GT(first->texture()->width(), 1);
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);
  // The entry for a URL is gone once its waiting widgets have been told.
  EXPECT_TRUE(state->mTextureRequests.empty());
}

TEST_F(CardImages, AStagingPictureComesFromTheReleaseHostUnderTheUrlAskedWhenTheServerIsTheRelease) {
  const std::string release = content.host.url().substr(std::string("https://").size());
  state->ReleaseLink = release;
  // The .invalid domain is reserved and never resolves, so a picture can arrive here only if the
  // host was swapped before the download.
  state->StagingLink = "pictures-staging.invalid";
  const std::string asked = "https://" + state->StagingLink + kPicture;
  // The game server's host names the release picture host: a release build.
  auto connector = Connector::Instance();
  ASSERT_TRUE(connector);
  connector->Host = release;
  auto widget = Widget("Deck");
  std::vector<std::string> told;
  state->FetchImage(asked, widget, false, Told(told, "deck"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  // The swap stays hidden from the caller: both the texture's name and the reported address are
  // the staging URL that was asked for, not the release one.
  EXPECT_EQ(told, std::vector<std::string>{"deck " + asked + " for " + asked});
  // Counted under the same path, since only the host part of the address is replaced.
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);

  // Another server: the staging URL is fetched as it is, and fails here.
  state->mIsReleaseBuild.reset();
  connector->Host = "games-staging.invalid";
  told.clear();
  // The added query makes this a different URL from the first, so the picture already fetched
  // cannot answer for it.
  state->FetchImage(asked + "?again", widget, false, Told(told, "deck"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{"deck none for " + asked + "?again"});
  // Emptied above, the remembered answer is worked out again from the new host during the fetch
  // and kept. Without the reset the true from the first half would still stand.
  EXPECT_EQ(state->mIsReleaseBuild, false);
}

TEST_F(CardImages, AFailedDownloadTellsItsRequestsWithNoneAndAnEmptyUrlDoesNothing) {
  const std::string missing = content.host.url("/jollivo/share/none.png");
  auto widget = Widget("Photo");
  std::vector<std::string> told;
  state->FetchImage(missing, widget, false, Told(told, "photo"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{"photo none for " + missing});
  // A failure clears the pending entry just as a success does.
  EXPECT_TRUE(state->mTextureRequests.empty());
  EXPECT_TRUE(Logged("did not come"));

  auto kept = Widget("Kept");
  const auto before = kept->texture();
  // An empty address returns without clearing the widget, queuing a request or calling back. The
  // list therefore still holds only the one entry of the failed photo.
  state->FetchImage("", kept, false, Told(told, "never"));
  EXPECT_EQ(kept->texture(), before);
  EXPECT_TRUE(state->mTextureRequests.empty());
  EXPECT_EQ(told.size(), 1u);
}

// Picture addresses come from the server and other players: only https is fetched.
TEST_F(CardImages, AnAddressThatIsNotHttpsIsToldWithNoneAtOnceAndFetchesNothing) {
  const std::string secure = content.host.url(kPicture);
  // Same host and path as the good picture with only the scheme changed, so the refusal can rest
  // on nothing but the scheme.
  const std::string plain = "http://" + secure.substr(std::string("https://").size());
  auto widget = Widget("Photo");
  const auto before = widget->texture();
  std::vector<std::string> told;
  state->FetchImage(plain, widget, false, Told(told, "photo"));
  // Checked without running any frames: the refusal calls back before FetchImage returns, unlike a
  // failed download, which is told later.
  EXPECT_EQ(told, std::vector<std::string>{"photo none for " + plain});
  EXPECT_EQ(widget->texture(), before) << "the widget keeps its picture";
  EXPECT_TRUE(state->mTextureRequests.empty());
  EXPECT_EQ(content.host.requestCount(kPicture), 0u);
  EXPECT_TRUE(Logged("not https was refused"));

  const std::pair<const char*, bool> addresses[] = {
      {"https://h/p.png", true},  {"HTTPS://h/p.png", true},    {"http://h/p.png", false},
      {"file:///etc/passwd", false}, {"https://", false},        {"https:///etc/p.png", false},
      {"ftp://h/p.png", false},   {"//h/p.png", false},         {"https://\\h/p.png", false},
  };
  for (const auto& [address, fetched] : addresses)
    EXPECT_EQ(Tullimo::GameManager::IsPictureAddress(address), fetched) << address;
}

TEST_F(CardImages, AQuestionPictureOfQuickPlayIsFetchedOnceAndThenShownAtOnce) {
  const std::string url = content.host.url(kPicture);
  QPRoomManager& manager = QPRoomManager::Instance();
  auto first = Widget("Question");
  // Switched off first, so the check after the call shows that SetMemeImage itself enables the
  // widget, before the picture has come.
  first->setEnabled(false);
  std::vector<std::string> told;
  manager.SetMemeImage(url, first, false, Told(told, "first"));
  EXPECT_TRUE(first->enabled());
  ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
  // The finished picture is kept under its full URL, which is what lets the second call below be
  // answered without a download.
  ASSERT_TRUE(manager.pMemeImages.count(url));

  auto second = Widget("Again");
  manager.SetMemeImage(url, second, false, Told(told, "second"));
  // An assertion rather than an expectation, because the next line reads the second entry.
  ASSERT_EQ(told.size(), 2u) << "told before it returns";
  EXPECT_EQ(told[1], "second " + url + " for " + url);
  EXPECT_EQ(second->texture(), manager.pMemeImages.at(url));
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);
  manager.ClearMemeImages();
  EXPECT_TRUE(manager.pMemeImages.empty());
  // The manager is a singleton that would carry its state past this test, so it is destroyed here.
  QPRoomManager::DestroyInstance();
}

// A shipped deck picture whose header is sound but whose pixels are torn would only draw as a
// box: the content host's picture of its address is fetched and shown in its place.
TEST_F(CardImages, AShippedDeckPictureWhosePixelsAreTornIsFetchedInItsPlace) {
  // The resource root is shared by the whole process. The old one is remembered here and put back
  // as soon as the wait ends, before the checks, so a picture that fails to come cannot leave
  // later tests reading from the temporary folder.
  const std::filesystem::path shippedRoot = engine::Resources::root();
  engine::testing::TempFolder resources;
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. The first 40
  // bytes therefore keep the size readable and break off inside the next chunk, before any pixels.
  const std::string png = engine::Texture(4, 4).encodeToPNG();
  std::filesystem::create_directories(resources.path / DeckManager::kShippedPictures / "deck_list");
  // The address's fifth part names the shipped picture.
  std::ofstream(resources.path / DeckManager::kShippedPictures / "deck_list" / "cards.png", std::ios::binary) << png.substr(0, 40);
  engine::Resources::setRoot(resources.path);
  // Split at the slashes, the full address gives "https:", an empty part, the host, "jollivo" and
  // "cards". The fifth part is "cards", which is why the torn file is cards.png and not 5.png.
  const char* const path = "/jollivo/cards/decks/5.png";
  // Served 6 pixels wide where the shipped one claims 4, so a width of 6 can only come from the
  // content host.
  content.host.serveWrongBytes(path, engine::Texture(6, 2).encodeToPNG());
  auto widget = Widget("Torn");
  DeckManager::Instance()->SetImage(content.host.url(path), widget, false, false);
  const bool came = RunUntil([&] { return widget->enabled() && widget->texture() && widget->texture()->width() == 6; });
  engine::Resources::setRoot(shippedRoot);
  EXPECT_TRUE(came) << "the content host's picture in the torn one's place";
  EXPECT_EQ(content.host.requestCount(path), 1u);
}

// A deck picture's address names a shipped picture only by a bare fifth part; else a list
// picture is fetched once and then comes from the cache until the list is replaced, large art
// is fetched each time, and bytes that are no picture leave the deck's title showing.
TEST_F(CardImages, ADeckPictureShipsOrIsFetchedOnceForTheListAndEachTimeForItsArt) {
  const struct {
    const char* url;
    std::optional<std::string> name;
  } names[] = {
      {"https://cdn.quenbrook.com/jollivo/say_what.png", "say_what"},
      {"https://h/p/x.png.png", "x"},
      {"https://h/p/x.png/more", "x"},
      {"https://h/p/-x.png", "-x"},
      {"https://h/p/..", std::nullopt},
      {"https://h/p/..png", std::nullopt},
      {"https://h/p/a\\b.png", std::nullopt},
      {"https://h/p/", std::nullopt},
      {"https://h/p", std::nullopt},
  };
  for (const auto& c : names) EXPECT_EQ(DeckManager::ShippedPictureName(c.url), c.name) << c.url;

  DeckManager& decks = *DeckManager::Instance();
  auto shipped = Widget("Shipped");
  decks.SetImage("https://cdn.quenbrook.com/jollivo/say_what.png", shipped, false, false);
  ASSERT_TRUE(shipped->texture());
  EXPECT_EQ(shipped->texture()->width(), 600) << "the shipped picture, at once";
  EXPECT_TRUE(shipped->enabled());
  auto shippedArt = Widget("ShippedArt");
  // Same address as before; the third argument asks for the large art instead of the list picture.
  decks.SetImage("https://cdn.quenbrook.com/jollivo/say_what.png", shippedArt, true, false);
  ASSERT_TRUE(shippedArt->texture());
  EXPECT_EQ(shippedArt->texture()->height(), 400) << "the large art ships under its own folder";

  // The fifth part of both addresses is "cards", not the file's own name, and the test expects
  // both to come from the content host.
  const char* const list = "/jollivo/cards/decks/5.png";
  const char* const art = "/jollivo/cards/decks/5-start.png";
  auto first = Widget("First"), second = Widget("Second");
  decks.SetImage(content.host.url(list), first, false, false);
  EXPECT_FALSE(first->enabled()) << "no plain box while it comes";
  ASSERT_TRUE(RunUntil([&] { return first->enabled() && first->texture(); }));
  decks.SetImage(content.host.url(list), second, false, false);
  // The same texture object, set before the call returns; the request count below confirms that
  // nothing more was downloaded.
  EXPECT_EQ(second->texture(), first->texture()) << "from the cache, at once";
  EXPECT_EQ(content.host.requestCount(list), 1u);
  auto large = Widget("Art");
  // In the second round the widget still holds the first round's art, so finding it cleared again
  // shows that a new fetch began.
  for (int time = 1; time <= 2; ++time) {
    decks.SetImage(content.host.url(art), large, true, false);
    EXPECT_FALSE(large->texture()) << "asked of the image fetch, which clears the picture, time " << time;
    ASSERT_TRUE(RunUntil([&] { return large->enabled() && large->texture(); }));
  }
  // The single entry is the list picture's.
  EXPECT_EQ(decks.pDeckImages.size(), 1u) << "art is not cached";
  decks.UpdateDecks({});
  EXPECT_TRUE(decks.pDeckImages.empty()) << "the pictures go with the list";

  // A tile whose picture turns out to be no picture.
  const std::string broken = content.host.url("/jollivo/bundles/bekora.bundle");
  vintor::JsonObject reply;
  reply.set("action", 704);
  // The decks travel as a string of JSON inside the reply, not as a nested object, and the
  // position is a string while the id is a number.
  reply.set("decks", R"({"a":{"id":3,"pos":"1","title":"Broken","type":"TCO","image":")" + broken + R"("}})");
  decks.ListDecks(reply);
  ASSERT_GT(decks.mGrid->transform().childCount(), 0);
  engine::Handle<Deck> tile;
  // Children of the grid that carry no Deck are passed over; the first tile found is the broken
  // one, the only deck in the reply.
  for (int i = 0; i < decks.mGrid->transform().childCount() && !tile; ++i)
    tile = decks.mGrid->transform().child(i)->gameObject().getComponent<Deck>();
  ASSERT_TRUE(tile && tile->image && tile->title);
  EXPECT_TRUE(tile->title->gameObject().activeSelf()) << "the title stands in while the picture comes";
  // A picture that cannot be decoded leaves the tile looking just as it did while waiting, so the
  // log line is what tells the test that the attempt is over.
  ASSERT_TRUE(RunUntil([&] { return Logged("the picture of " + broken); }));
  EXPECT_TRUE(tile->title->gameObject().activeSelf()) << "and stays";
  EXPECT_FALSE(tile->image->enabled());
  // Bytes that are no picture are not cached either.
  EXPECT_TRUE(decks.pDeckImages.empty());
  EXPECT_TRUE(Logged("the picture of " + broken));
}

}  // namespace
}  // namespace jollivo::cards::testing
