/*
 * Checks picture decoding and encoding, render target reads, packaged textures, pings and device
 * facts, largely against inputs the tests build themselves. A small 3 x 2 picture and a solid JPEG
 * feed the decoding tests, which cut them short or rewrite their headers to see bad files refused.
 * Shipped pictures take a second path that reads the header first and decodes the pixels on
 * demand. The resource root, active render target, pinger and application settings are
 * process-wide, so a test that sets one puts it back before the next test runs.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <fstream>

#include "core_support.h"
#include "foundation_support.h"
#include "engine/Application.h"
#include "engine/Ping.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/Threads.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::LogCapture;
using testing::TempFolder;

// Its pixels tell apart mistakes that a plainer picture would hide: unequal sides show swapped
// axes, the off-centre colours show flips, and {10, 20, 30, 0} shows whether colour survives under
// zero alpha.
Texture checker() {
  Texture t(3, 2);
  t.setPixel(0, 0, {255, 0, 0, 255});
  t.setPixel(2, 1, {0, 0, 255, 128});
  t.setPixel(1, 1, {10, 20, 30, 0});
  return t;
}

// A solid-colour JPEG made with the same library the decoder uses.
std::string solidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The standard handler ends the process on a library error, so no call below returns a failure
  // to check.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates one itself and grows it as needed; it belongs to the
  // caller, which copies it and then calls free().
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * 3);
  for (int x = 0; x < width; ++x) row[size_t(x) * 3] = r, row[size_t(x) * 3 + 1] = g, row[size_t(x) * 3 + 2] = b;
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&info);
  free(out);
  return bytes;
}

TEST(Textures, APngRoundTripKeepsEveryPixelAndItsPlace) {
  Texture original = checker();
  std::string png = original.encodeToPNG();
  EXPECT_TRUE(Texture::hasImageSignature(png));
  std::shared_ptr<Texture> back = Texture::fromImageBytes(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), original.pixels());
  EXPECT_EQ(back->filterMode(), FilterMode::Bilinear);
}

TEST(Textures, AJpegDecodesToItsColours) {
  std::shared_ptr<Texture> picture = Texture::fromImageBytes(solidJpeg(16, 8, 200, 40, 90));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 16);
  EXPECT_EQ(picture->height(), 8);
  Color32 c = picture->pixel(5, 5);
  EXPECT_NEAR(c.r, 200, 3);
  EXPECT_NEAR(c.g, 40, 3);
  EXPECT_NEAR(c.b, 90, 3);
  EXPECT_EQ(c.a, 255);
}

TEST(Textures, BytesThatAreNoPictureLeaveTheTextureAsItWas) {
  std::string png = checker().encodeToPNG();
  std::string jpeg = solidJpeg(4, 4, 1, 2, 3);
  // A PNG header that claims 100000 x 1 pixels: refused before anything is reserved.
  std::string huge = png;
  // Bytes 16 to 19 hold the width, highest byte first: 0x000186A0 is 100000.
  huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
  for (const std::string& bad : {std::string(), std::string("<html>404</html>"), png.substr(0, png.size() / 2),
                                 jpeg.substr(0, 40), huge, std::string("\x89PNG\r\n\x1a\n", 8)}) {
    Texture kept = checker();
    EXPECT_FALSE(kept.loadImage(bad)) << bad.size();
    EXPECT_EQ(kept.pixels(), checker().pixels());
    EXPECT_EQ(Texture::fromImageBytes(bad), nullptr);
  }
}

// A small real PNG whose header claims another size, with the header's checksum mended so
// the decoder believes it.
std::string pngClaiming(uint32_t width, uint32_t height) {
  std::string png = checker().encodeToPNG();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = char(width >> (24 - 8 * i));
    png[20 + i] = char(height >> (24 - 8 * i));
  }
  // The PNG checksum covers the chunk type and its 13 data bytes, bytes 12 to 28, and is stored
  // big-endian at 29. It must be computed after the sizes are written, or it would match the old
  // header.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 12; i < 29; ++i) {
    crc ^= uint8_t(png[i]);
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
  return png;
}

// Exits 0 when an 8192 x 8192 header on a tiny file is refused and the process's peak memory
// grew by less than 32 MB on the way.
[[noreturn]] void decodeTheBombAndExitWithItsGrowth() {
  std::string bomb = pngClaiming(8192, 8192);
  rusage before{}, after{};
  // The bomb is built before this reading so that its own memory is not counted as growth.
  getrusage(RUSAGE_SELF, &before);
  bool refused = Texture::fromImageBytes(bomb) == nullptr;
  getrusage(RUSAGE_SELF, &after);
  // On Linux ru_maxrss is a peak in kilobytes that never falls, so the difference catches even
  // memory freed before the call returned. 8192 x 8192 pixels at 4 bytes would take 262144 KB, far
  // over the limit of 32768.
  long grownKb = after.ru_maxrss - before.ru_maxrss;
  std::exit(refused && grownKb < 32 * 1024 ? 0 : 1);
}

TEST(Textures, AHeaderBeyondThePixelBudgetIsRefusedBeforeAnythingIsReserved) {
  // These claim 67108864, 20000000 and 100000 pixels; the last is small in total but very long on
  // one side. A null alone does not show when the refusal came, so the memory check below covers
  // that.
  for (auto [width, height] : {std::pair{8192u, 8192u}, {5000u, 4000u}, {100000u, 1u}}) {
    std::string claimed = pngClaiming(width, height);
    EXPECT_EQ(Texture::fromImageBytes(claimed), nullptr) << width << " x " << height;
  }
  // The peak is measured in a fresh process, where nothing earlier has raised it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In this style the child starts the program anew and runs this test again up to here, so the
  // loop above runs there too and must stay light on memory.
  EXPECT_EXIT(decodeTheBombAndExitWithItsGrowth(), ::testing::ExitedWithCode(0), "");
}

TEST(Textures, TheImageSignaturesAreTheCommonSeven) {
  struct Case {
    std::string head;
    bool image;
  };
  // The lengths are given for the two heads that contain a zero byte, since a plain literal would
  // stop there. Of the heads starting FF D8 FF, only those followed by E0 or E1 count.
  for (const Case& c : std::vector<Case>{{"BM6", true},
                                         {"GIF89a", true},
                                         {"\x89PNG\r\n", true},
                                         {std::string("II*\0", 4), true},
                                         {std::string("MM\0*", 4), true},
                                         {"\xFF\xD8\xFF\xE0", true},
                                         {"\xFF\xD8\xFF\xE1", true},
                                         {"\xFF\xD8\xFF\xDB", false},
                                         {"<!DOCTYPE", false},
                                         {"B", false},
                                         {"", false}})
    EXPECT_EQ(Texture::hasImageSignature(c.head), c.image) << c.head;
}

TEST(Textures, ReadPixelsCopiesFromTheActiveRenderTarget) {
  RenderTexture target(2, 2);
  target.setPixel(1, 0, {9, 9, 9, 255});
  Texture copy(2, 2);
  copy.readPixels({0, 0, 2, 2}, 0, 0);  // nothing is active
  EXPECT_EQ(copy.pixel(1, 0), (Color32{0, 0, 0, 0}));
  // The active target is held process-wide and points at a local, so it is cleared before the
  // target goes away.
  RenderTexture::setActive(&target);
  copy.readPixels({0, 0, 2, 2}, 0, 0);
  RenderTexture::setActive(nullptr);
  EXPECT_EQ(copy.pixel(1, 0), (Color32{9, 9, 9, 255}));
}

TEST(Textures, PackagedPicturesAreFoundWithoutTheirExtension) {
  TempFolder dir;
  Resources::setRoot(dir.path);
  std::filesystem::create_directories(dir.path / "UIFaces");
  std::ofstream(dir.path / "UIFaces/cat.png", std::ios::binary) << checker().encodeToPNG();
  std::ofstream(dir.path / "UIFaces/note.png", std::ios::binary) << "not a picture";
  std::shared_ptr<Texture> cat = Resources::loadTexture("UIFaces\\cat");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->name(), "cat");
  EXPECT_EQ(Resources::loadTexture("UIFaces/note"), nullptr);
  EXPECT_EQ(Resources::loadTexture("UIFaces/dog"), nullptr);
  EXPECT_EQ(Resources::loadTexture("../UIFaces/cat"), nullptr);
  Resources::setRoot({});
}

// A shipped picture's file is kept until its pixels are read: its size comes from the header,
// a torn file is found (and said, once) only on that read, and a picture replaced whole is
// never decoded at all.
TEST(Textures, AShippedPngIsSizedFromItsHeaderAndDecodedWhenItsPixelsAreFirstRead) {
  LogCapture log;
  auto errors = [&] {
    int count = 0;
    for (auto& [level, text] : log.lines()) count += level == LogLevel::Error && text.find("does not decode") != std::string::npos;
    return count;
  };
  const std::string png = checker().encodeToPNG();
  std::shared_ptr<Texture> whole = Texture::fromImageFile(png);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width(), 3);
  EXPECT_EQ(whole->height(), 2);
  const uint64_t version = whole->version();
  EXPECT_EQ(whole->pixel(2, 1), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(whole->pixels(), checker().pixels());
  EXPECT_FALSE(whole->torn());
  EXPECT_EQ(whole->version(), version) << "decoding changes nothing a reader saw";
  EXPECT_EQ(whole->encodeToPNG(), png);

  // A header that reads 3 x 2 with its pixel data cut off.
  const std::string cut = png.substr(0, 40);
  std::shared_ptr<Texture> torn = Texture::fromImageFile(cut);
  ASSERT_TRUE(torn) << "the header alone gives the size";
  // The name must be set before the pixels are read, because the error message quotes it.
  torn->setName("cup");
  EXPECT_EQ(torn->width(), 3);
  EXPECT_EQ(torn->height(), 2);
  EXPECT_EQ(errors(), 0) << "nothing is decoded before the pixels are read";
  // torn() has to decode to answer, so it logs the error; the two reads after it find the work
  // done and add no second one.
  EXPECT_TRUE(torn->torn());
  EXPECT_EQ(torn->pixels(), Texture(3, 2).pixels()) << "transparent, at its header's size";
  EXPECT_EQ(torn->pixel(1, 1), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(errors(), 1);
  EXPECT_TRUE(log.contains("picture \"cup\" does not decode"));

  // Pixels that decode to another size than the header's are torn too.
  std::shared_ptr<Texture> claimsMore = Texture::fromImageFile(pngClaiming(4, 2));
  ASSERT_TRUE(claimsMore);
  EXPECT_TRUE(claimsMore->torn());
  // The header's 4 x 2 wins over the data's 3 x 2, giving 8 pixels and not 6.
  EXPECT_EQ(claimsMore->pixels().size(), 8u);
  EXPECT_EQ(errors(), 2);

  std::shared_ptr<Texture> replaced = Texture::fromImageFile(cut);
  // All pixels are replaced before a read, so the cut file is never decoded and the error count
  // stays at 2.
  ASSERT_TRUE(replaced->setPixels(checker().pixels()));
  EXPECT_FALSE(replaced->torn());
  EXPECT_EQ(replaced->pixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_FALSE(replaced->setPixels(std::vector<Color32>(5))) << "the header's size still holds";
  std::shared_ptr<Texture> drawnOn = Texture::fromImageFile(png);
  // Setting one pixel needs the rest, so the file is decoded first and the new value put on top.
  drawnOn->setPixel(1, 0, Color32{1, 2, 3, 4});
  EXPECT_EQ(drawnOn->pixel(0, 0), (Color32{255, 0, 0, 255})) << "one pixel set keeps the file's others";
  EXPECT_EQ(drawnOn->pixel(1, 0), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(errors(), 2);

  // These are refused at once instead of later as torn: their headers claim too much, or no size
  // can be read from them.
  for (const std::string& refused : {pngClaiming(8192, 8192), pngClaiming(100000, 1), std::string("\x89PNG\r\n\x1a\n", 8),
                                     std::string("not a picture"), solidJpeg(4, 4, 1, 2, 3).substr(0, 40)})
    EXPECT_EQ(Texture::fromImageFile(refused), nullptr) << refused.size();
  std::shared_ptr<Texture> jpeg = Texture::fromImageFile(solidJpeg(4, 2, 200, 40, 90));
  ASSERT_TRUE(jpeg);
  EXPECT_NEAR(jpeg->pixel(1, 1).r, 200, 3);
}

// Stands in for the network: it keeps every probe it is given, so a test decides when and with
// what time a ping completes.
class ScriptedPinger : public Pinger {
 public:
  void start(const std::string& address, std::shared_ptr<PingProbe> probe) override {
    addresses.push_back(address);
    probes.push_back(std::move(probe));
  }
  std::vector<std::string> addresses;
  std::vector<std::shared_ptr<PingProbe>> probes;
};

TEST(Pings, APingIsDoneWhenItsPingerCompletesIt) {
  ScriptedPinger scripted;
  setPinger(&scripted);
  Ping ping("10.1.2.3");
  EXPECT_FALSE(ping.isDone());
  EXPECT_EQ(ping.time(), -1);
  scripted.probes.at(0)->complete(42);
  scripted.probes.at(0)->complete(7);  // the first completion wins
  EXPECT_TRUE(ping.isDone());
  EXPECT_EQ(ping.time(), 42);
  EXPECT_EQ(scripted.addresses, std::vector<std::string>{"10.1.2.3"});
  setPinger(nullptr);
}

TEST(Pings, TheSystemPingerGetsAnAnswerFromLoopback) {
  // A datagram ICMP socket can work without special rights; a raw one usually needs them, so it is
  // tried second. Without either the test is skipped, not failed.
  int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (probe < 0) probe = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
  if (probe < 0) GTEST_SKIP() << "this machine allows no ICMP sockets";
  ::close(probe);
  Ping ping("127.0.0.1");
  for (int i = 0; i < 500 && !ping.isDone(); ++i) usleep(10'000);
  EXPECT_TRUE(ping.isDone());
  EXPECT_GE(ping.time(), 0);
  Ping nowhere("not an address");
  usleep(50'000);
  EXPECT_FALSE(nowhere.isDone());
}

class DeviceFacts : public EngineTest {
 protected:
  // The settings outlive a test, so they are cleared even when an assertion ends it early.
  ~DeviceFacts() override { Application::reset(); }
};

TEST_F(DeviceFacts, SettingsWinOverWhatTheSystemSays) {
  EXPECT_FALSE(Application::deviceModel().empty());
  EXPECT_FALSE(Application::deviceName().empty());
  EXPECT_EQ(Application::operatingSystem().rfind("Linux", 0), 0u);
  EXPECT_GT(Application::systemMemorySize(), 0);
  EXPECT_EQ(Application::graphicsMemorySize(), 0);
  ApplicationSettings settings;
  settings.deviceModel = "Pixel 7";
  settings.deviceName = "Ana's phone";
  settings.systemLanguage = "Hindi";
  Application::configure(settings);
  EXPECT_EQ(Application::deviceModel(), "Pixel 7");
  EXPECT_EQ(Application::deviceName(), "Ana's phone");
  EXPECT_EQ(Application::systemLanguage(), "Hindi");
}

TEST_F(DeviceFacts, TheAdvertisingIdAnswersOncePerRequestInALaterFrame) {
  ApplicationSettings settings;
  settings.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  Application::configure(settings);
  std::vector<std::string> answers;
  engine.runFrames(1);
  int64_t asked = Time::frameCount();
  int64_t answeredIn = 0;
  auto ask = [&] {
    // The callback refers to locals of the test, so the frames that deliver it must run before the
    // test returns.
    Application::requestAdvertisingIdentifierAsync([&](const std::string& id, bool tracking, const std::string& error) {
      answers.push_back(id + (tracking ? " on" : " off") + error);
      answeredIn = Time::frameCount();
    });
  };
  ask();
  ask();
  mainThreadQueue().drain();  // the queue's turn in the asking frame answers nothing yet
  EXPECT_TRUE(answers.empty());
  engine.runFrames(2);
  EXPECT_EQ(answers, (std::vector<std::string>(2, "38400000-8cf0-11bd-b23e-10b96e40000d on")));
  EXPECT_GT(answeredIn, asked);

  Application::reset();
  answers.clear();
  ask();
  engine.runFrames(2);
  ASSERT_EQ(answers.size(), 1u);
  // The id is empty after the reset, so the text starts directly with the tracking state.
  EXPECT_EQ(answers[0].rfind(" off", 0), 0u);
}

TEST_F(DeviceFacts, WithoutASettingTheAdvertisingIdIsMadeOnceAndKeptBesideTheDataFolder) {
  testing::TempFolder dir;
  ApplicationSettings settings;
  // The id is kept beside this data folder, so it lands in the temporary folder and goes with it.
  settings.dataPath = dir.path / "data";
  auto ask = [&] {
    std::string answer;
    Application::requestAdvertisingIdentifierAsync([&](const std::string& id, bool, const std::string&) { answer = id; });
    engine.runFrames(2);
    return answer;
  };
  Application::configure(settings);
  std::string first = ask();
  ASSERT_EQ(first.size(), 36u);  // a UUID
  EXPECT_EQ(first[8], '-');
  EXPECT_NE(first, Application::deviceUniqueIdentifier());

  Application::reset();  // as a new run would start
  Application::configure(settings);
  EXPECT_EQ(ask(), first);

  // A configured id wins over the one already stored.
  settings.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  Application::configure(settings);
  EXPECT_EQ(ask(), settings.advertisingId);
}

}  // namespace
}  // namespace engine
