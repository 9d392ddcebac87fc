/*
 * Carries out one download as a coroutine: wait for the delay, look in the cache, fetch on a miss,
 * then publish the result and leave the map of running downloads. StartDownload picks the loader
 * by file type and arms the time limit. The loaders share Fetch for the network, Keep for the
 * cache write and Publish for the answer. The completion handler set in StartDownload covers the
 * case where the routine is killed before it could publish.
 */
#include "platform/downloads/FileDownloaderJob.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/util/QBConstants.h"
#include "engine/Log.h"
#include "framework/FileText.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace fs = std::filesystem;

namespace {

// An unreadable file is logged and reported like a missing one, so the loader goes on to fetch it
// instead of ending in an exception.
std::optional<std::string> cachedText(const std::string& path) {
  try {
    return vintor::ReadTextFile(path);
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("cached file unreadable: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace

// The cache path is computed from the members because the parameters have been moved from by then.
// Members initialise in declaration order, so the name and folder must stay declared ahead of
// m_CachePath.
FileDownloaderJob::FileDownloaderJob(std::string fileName, FileType fileType, std::string fileURL, std::string fileRoot,
                                     float delay)
    : m_FileName(std::move(fileName)),
      m_FileURL(std::move(fileURL)),
      m_FileRootPath(std::move(fileRoot)),
      m_CachePath(FileDownloader::CachePath(m_FileName, m_FileRootPath)),
      m_FileType(fileType),
      m_Delay(delay) {}

void FileDownloaderJob::AddCallback(const FileDownloader::FileCallback& callback) {
  if (callback && std::find(callbackList.begin(), callbackList.end(), callback) == callbackList.end())
    callbackList.push_back(callback);
}

void FileDownloaderJob::RemoveCallback(const FileDownloader::FileCallback& callback) { std::erase(callbackList, callback); }

void FileDownloaderJob::StartDownload() {
  auto self = shared_from_this();
  switch (m_FileType) {
    case FileType::Audio: m_Job = vintor::Job::Create(LoadAudio(self)); break;
    case FileType::Video: m_Job = vintor::Job::Create(LoadVideo(self)); break;
    case FileType::Image: m_Job = vintor::Job::Create(LoadImage(self)); break;
    case FileType::Text: m_Job = vintor::Job::Create(LoadText(self)); break;
  }
  // The handler belongs to m_Job, which this object owns; a strong pointer here would form a cycle
  // and neither would be freed.
  std::weak_ptr<FileDownloaderJob> weak = self;
  m_Job->OnJobComplete.add([weak](bool killed) {
    auto job = weak.lock();
    if (!job) return;
    // A fetch stopped by its time limit still owes its callers an answer.
    if (killed) job->Publish(false, job->m_FileName, FileObject{});
    job->ClearCallbacks();
    job->RemoveDownload();
  });
  // The limit counts from now, so the delay is added to it: a delay of 5 gives 105 seconds, and a
  // negative delay counts as 0.
  m_Job->Kill(std::max(0.0f, m_Delay) + kTimeLimitSeconds);
}

// The list is emptied before the first call, so a callback may add or remove callbacks without
// upsetting the loop, and nobody is answered twice. Callbacks receive the given name, which for a
// video is the cache path, while the event carries the file name.
void FileDownloaderJob::Publish(bool status, const std::string& name, const FileObject& file) {
  for (const auto& callback : std::exchange(callbackList, {})) (*callback)(status, name, file);
  FileDownloader::OnFileDownloaded().raise(status, m_FileName, file);
}

void FileDownloaderJob::RemoveDownload() {
  auto& jobs = FileDownloader::DownloadsInProgress();
  // The pointer is compared because the entry may by now belong to a newer job for the same name,
  // which must stay registered.
  if (auto found = jobs.find(m_FileName); found != jobs.end() && found->second.get() == this) jobs.erase(found);
}

// Both results are written through references into the awaiting loader's frame, so the loader must
// await this to its end. The body is left untouched on failure.
engine::Routine FileDownloaderJob::Fetch(bool& ok, std::string& body) {
  // The URL stays as the caller gave it (cache names derive from it); only the fetch goes
  // to the configured content host.
  vintor::HttpRequest request("GET", QBConstants::ContentUrl(m_FileURL));
  // Held weakly so that a pending request does not keep the job alive. The predicate below turns
  // true once the job is killed or gone, so m_Job must be set before a routine gets here.
  std::weak_ptr<vintor::Job> job = m_Job;
  // Named first: GCC 12 destroys a lambda written inside a co_await expression twice, and
  // with it the job's weak reference.
  engine::Wait reply = request.send([job] {
    auto running = job.lock();
    return !running || running->IsKilled();
  });
  co_await reply;
  ok = request.isDone() && request.succeeded();
  if (ok) body = request.data();
}

// A failed write only returns false. Pictures and texts are still answered from memory then; a
// video is not, as its answer is the cached file itself.
bool FileDownloaderJob::Keep(const std::string& body) {
  try {
    vintor::CreateOwnerOnlyFolders(fs::path(m_CachePath).parent_path());
    vintor::WriteTextFileAtomically(m_CachePath, body);
    return true;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("could not cache a download: ") + error.what());
    return false;
  }
}

// The shared pointer is taken by value so that the coroutine frame keeps this object alive across
// each wait, even after its map entry is removed.
engine::Routine FileDownloaderJob::LoadImage(std::shared_ptr<FileDownloaderJob> self) {
  if (self->m_Delay > 0) co_await engine::waitSeconds(self->m_Delay);
  std::shared_ptr<engine::Texture> texture;
  if (std::optional<std::string> cached = cachedText(self->m_CachePath)) {
    texture = FileDownloader::GetTextureFromBytes(*cached);
  } else {
    bool ok = false;
    std::string body;
    co_await self->Fetch(ok, body);
    // Only a picture is kept: any other body would answer every later request with nothing.
    if (ok) texture = FileDownloader::GetTextureFromBytes(body);
    if (texture) self->Keep(body);
  }
  self->Publish(texture != nullptr, self->m_FileName, texture ? FileObject(texture) : FileObject{});
  self->RemoveDownload();
}

// The caller has already waited out the delay. An empty cached file is still a hit and is answered
// as a success with an empty string.
engine::Routine FileDownloaderJob::LoadBytes(std::shared_ptr<FileDownloaderJob> self, bool keep) {
  if (std::optional<std::string> cached = cachedText(self->m_CachePath)) {
    self->Publish(true, self->m_FileName, *cached);
  } else {
    bool ok = false;
    std::string body;
    co_await self->Fetch(ok, body);
    if (ok && keep) self->Keep(body);
    self->Publish(ok, self->m_FileName, ok ? FileObject(body) : FileObject{});
  }
  self->RemoveDownload();
}

engine::Routine FileDownloaderJob::LoadText(std::shared_ptr<FileDownloaderJob> self) {
  if (self->m_Delay > 0) co_await engine::waitSeconds(self->m_Delay);
  vintor::QBDebug::Log("[FileDownloader] filePath - " + self->m_CachePath);
  co_await LoadBytes(self, true);
}

engine::Routine FileDownloaderJob::LoadVideo(std::shared_ptr<FileDownloaderJob> self) {
  if (self->m_Delay > 0) co_await engine::waitSeconds(self->m_Delay);
  vintor::QBDebug::Log("[FileDownloader] filePath - " + self->m_CachePath);
  // The file is read only to learn that it is there and readable; its bytes are dropped, since the
  // player gets a path.
  bool ok = cachedText(self->m_CachePath).has_value();
  if (!ok) {
    std::string body;
    co_await self->Fetch(ok, body);
    // Keep runs only after a successful fetch, and its failure turns the answer into a failure
    // because the published path would lead to no file.
    ok = ok && self->Keep(body);
  }
  self->Publish(ok, self->m_CachePath, FileObject{});
  self->RemoveDownload();
}

engine::Routine FileDownloaderJob::LoadAudio(std::shared_ptr<FileDownloaderJob> self) {
  if (self->m_Delay > 0) co_await engine::waitSeconds(self->m_Delay);
  // Audio is played from the cache when it is there, but never written to it.
  co_await LoadBytes(self, false);
}

}  // namespace quenbrook
