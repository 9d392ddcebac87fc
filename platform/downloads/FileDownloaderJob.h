#pragma once
// The fetch of one file name: the callers waiting for it, the routine of its file type run
// in a job, and the time limit (the start delay plus 100 seconds) after which its callers get
// a failure. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/Job.h"
#include "platform/downloads/FileDownloader.h"

namespace quenbrook {

class FileDownloaderJob : public std::enable_shared_from_this<FileDownloaderJob> {
 public:
  static constexpr float kTimeLimitSeconds = 100;

  FileDownloaderJob(std::string fileName, FileType fileType, std::string fileURL, std::string fileRoot, float delay);

  // Once per callback.
  void AddCallback(const FileDownloader::FileCallback& callback);
  void RemoveCallback(const FileDownloader::FileCallback& callback);
  void ClearCallbacks() { callbackList.clear(); }
  std::size_t CallbackCount() const { return callbackList.size(); }
  void StartDownload();
  // Answers every caller once, in the order they came, then raises OnFileDownloaded.
  void Publish(bool status, const std::string& name, const FileObject& file);
  // Forgets this job under its name, when it is still the one registered there.
  void RemoveDownload();

  const std::string& FileName() const { return m_FileName; }
  const std::string& CacheFilePath() const { return m_CachePath; }
  std::shared_ptr<vintor::Job> DownloadJob() const { return m_Job; }

 private:
  static engine::Routine LoadImage(std::shared_ptr<FileDownloaderJob> self);
  static engine::Routine LoadText(std::shared_ptr<FileDownloaderJob> self);
  static engine::Routine LoadVideo(std::shared_ptr<FileDownloaderJob> self);
  static engine::Routine LoadAudio(std::shared_ptr<FileDownloaderJob> self);
  // Answers with the cached bytes, else with the fetched ones, kept when asked.
  static engine::Routine LoadBytes(std::shared_ptr<FileDownloaderJob> self, bool keep);
  // The GET of the URL: ok for a complete 2xx reply, with its body.
  engine::Routine Fetch(bool& ok, std::string& body);
  // Writes the body to the cache file (beside it first); false when that failed.
  bool Keep(const std::string& body);

  std::string m_FileName, m_FileURL, m_FileRootPath, m_CachePath;
  FileType m_FileType;
  float m_Delay;
  std::vector<FileDownloader::FileCallback> callbackList;
  std::shared_ptr<vintor::Job> m_Job;
};

}  // namespace quenbrook
