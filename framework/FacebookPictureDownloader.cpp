#include "framework/FacebookPictureDownloader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Threads.h"
#include "framework/FileText.h"
#include "framework/HttpRequest.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "framework/UtilTime.h"

namespace fs = std::filesystem;

namespace vintor {

namespace {

std::mutex settingsMutex;
PictureDownloaderSettings settings;

// A profile picture is a small PNG or JPEG: far more than this is no picture of ours.
constexpr std::size_t kMaxPictureBytes = std::size_t{8} << 20;

fs::path cacheFolder() {
  fs::path folder = fs::path(engine::Application::temporaryCachePath()) / FacebookPictureDownloader::kCacheFolder;
  try {
    CreateOwnerOnlyFolders(folder);
  } catch (const std::exception&) {
    // The write into it fails and says so.
  }
  return folder;
}

// A picture decoded on the worker pool, from bytes or from a file.
struct Decoding {
  std::string bytes;
  fs::path file;
  std::shared_ptr<engine::Texture> picture;
  bool done = false;  // main thread
};

engine::Wait decodeOffMainThread(const std::shared_ptr<Decoding>& decoding, std::function<bool()> giveUpWhen) {
  engine::threadPool().queue([decoding] {
    if (!decoding->file.empty()) {
      std::ifstream in(decoding->file, std::ios::binary);
      decoding->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    decoding->picture = engine::Texture::fromImageBytes(decoding->bytes);
    engine::mainThreadQueue().post([decoding] { decoding->done = true; });
  });
  return engine::waitUntil([decoding, giveUpWhen = std::move(giveUpWhen)] { return decoding->done || giveUpWhen(); });
}

// Letters, digits and - . _ ~ as they are, every other byte as %XX: an id stays one path
// segment whatever it holds.
std::string escapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A name from outside that may only be a file's own name.
bool isBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

void PictureDownloaderJob::StartDownload() {
  m_Job = Job::Create(LoadImage(shared_from_this()));
  m_Job->OnJobComplete.add([self = shared_from_this()](bool killed) { self->OnDownloadComplete(killed); });
  m_Job->Kill(kKillAfterSeconds);
}

void PictureDownloaderJob::OnDownloadComplete(bool killed) {
  // A download that ended without answering (killed, or failed on a file error) answers
  // now, with none: its requester must not wait for ever. One that answered has nothing left.
  if (killed) Answer(nullptr);
  Unregister();
  // The job's completion handler holds this download; letting go of the job here breaks
  // that circle (the job lives on while it raises and while callers hold it).
  std::shared_ptr<Job> done = std::move(m_Job);
}

std::string PictureDownloaderJob::GetFacebookPictureURLFromID(std::string_view userId) {
  if (userId.empty()) return {};
  return "https://" + FacebookPictureDownloader::Settings().graphHost + "/" + escapePathSegment(userId) + "/picture";
}

void PictureDownloaderJob::Answer(const std::shared_ptr<engine::Texture>& picture) {
  std::move(callback).Run(picture);
}

void PictureDownloaderJob::Unregister() {
  // Only this download's own entries: a key given up (RemoveDownloadForKey) may already
  // serve a newer download.
  auto& pending = FacebookPictureDownloader::m_DownloadsInProgress();
  for (const std::string& key : {m_AvatarURL, m_FacebookID}) {
    auto it = key.empty() ? pending.end() : pending.find(key);
    if (it != pending.end() && it->second.get() == this) pending.erase(it);
  }
}

bool PictureDownloaderJob::Abandoned() const { return m_Job && m_Job->IsKilled(); }

engine::Routine PictureDownloaderJob::LoadImage(std::shared_ptr<PictureDownloaderJob> self) {
  std::string url = self->m_AvatarURL.empty() ? GetFacebookPictureURLFromID(self->m_FacebookID) : self->m_AvatarURL;
  fs::path file = FacebookPictureDownloader::CachePath(url);
  auto abandoned = [weak = std::weak_ptr(self)] {
    auto job = weak.lock();
    return !job || job->Abandoned();
  };
  auto decoding = std::make_shared<Decoding>();

  std::error_code missing;
  if (fs::is_regular_file(file, missing)) {
    decoding->file = file;
    co_await decodeOffMainThread(decoding, abandoned);
    if (!decoding->done) co_return;
    if (!decoding->picture) fs::remove(file);
  } else {
    HttpRequest request("GET", url);
    request.setMaxBodyBytes(kMaxPictureBytes);
    co_await request.send(abandoned);
    if (!request.isDone()) co_return;
    if (request.succeeded()) {
      decoding->bytes = request.data();
      co_await decodeOffMainThread(decoding, abandoned);
      if (!decoding->done) co_return;
      if (decoding->picture) WriteTextFileAtomically(file, decoding->bytes);
    }
  }
  self->Answer(decoding->picture);
  self->Unregister();
}

void FacebookPictureDownloader::Configure(PictureDownloaderSettings s) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(s);
}

PictureDownloaderSettings FacebookPictureDownloader::Settings() {
  std::lock_guard lock(settingsMutex);
  return settings;
}

std::map<std::string, std::shared_ptr<PictureDownloaderJob>>& FacebookPictureDownloader::m_DownloadsInProgress() {
  static std::map<std::string, std::shared_ptr<PictureDownloaderJob>> pending;
  return pending;
}

std::shared_ptr<Job> FacebookPictureDownloader::Request(const std::string& key, bool byId, PictureDone callback) {
  auto& pending = m_DownloadsInProgress();
  // No key names no picture: nothing is fetched and nobody is called back.
  if (key.empty()) {
    std::move(callback).Abandon();
    return nullptr;
  }
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    std::move(callback).Run(nullptr);
    pending.erase(key);
    return nullptr;
  }
  if (auto it = pending.find(key); it != pending.end()) {
    // The newer requester takes the download over; the one it replaces is never called.
    std::move(it->second->callback).Abandon();
    it->second->callback = std::move(callback);
    return it->second->DownloaderJob();
  }
  auto download = std::make_shared<PictureDownloaderJob>();
  (byId ? download->m_FacebookID : download->m_AvatarURL) = key;
  download->callback = std::move(callback);
  pending[key] = download;
  download->StartDownload();
  return download->DownloaderJob();
}

std::shared_ptr<Job> FacebookPictureDownloader::DownloadPictureFromURL(const std::string& url, PictureDone callback) {
  return Request(url, false, std::move(callback));
}

void FacebookPictureDownloader::DownloadPicture(const std::string& userId, PictureDone callback) {
  Request(userId, true, std::move(callback));
}

void FacebookPictureDownloader::GetLocalPicture(const std::string& pictureName, PictureDone callback) {
  // No name asks for no picture: nothing at all is answered.
  if (pictureName.empty()) return std::move(callback).Abandon();
  std::shared_ptr<engine::Texture> picture =
      isBareName(pictureName) ? engine::Resources::loadTexture("UIFaces/" + pictureName) : nullptr;
  std::move(callback).Run(picture);
}

bool FacebookPictureDownloader::IsPictureAlreadyDownloaded(const std::string& url) {
  std::error_code missing;
  return fs::is_regular_file(CachePath(url), missing);
}

void FacebookPictureDownloader::RemoveDownloadForKey(const std::string& key) {
  if (!key.empty()) m_DownloadsInProgress().erase(key);
}

void FacebookPictureDownloader::RemoveCallbackForKey(const std::string& key) {
  auto& pending = m_DownloadsInProgress();
  // The requester went away and asked for no answer.
  if (auto it = key.empty() ? pending.end() : pending.find(key); it != pending.end())
    std::move(it->second->callback).Abandon();
}

void FacebookPictureDownloader::ClearFBCache(const std::string& folderName) {
  try {
    LocalStorage::Instance()->SetInt("fb_cache_cleared_timestamp", std::int32_t(Util::CurrentUTCTimestamp()));
    fs::path root = fs::path(engine::Application::temporaryCachePath());
    fs::path relative = fs::path(folderName).lexically_normal();
    // Only a folder inside the cache folder is the cache's to empty.
    if (root.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..") return;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / relative)) {
      std::error_code ignored;
      if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
    }
  } catch (...) {
    // Clearing a cache is best effort: whatever is left is read or replaced later.
  }
}

std::string FacebookPictureDownloader::CachePath(const std::string& url) {
  return (cacheFolder() / Util::SHA1Encode(url)).string();
}

}  // namespace vintor
