#include "platform/backends/QBFireServices.h"

#include "engine/Application.h"

namespace quenbrook::core {

void QBFireStorageService::Update(QBItem, FirestoreCollectionReference, FileDone done) {
  persistentDataPath = engine::Application::persistentDataPath();
  // Not connected to any project: nothing is stored and nobody is called back.
  std::move(done).Abandon();
}

std::string QBFireStorageService::PathToPersistentDataPathUriString(const std::string& filename) {
  if (filename.starts_with(UriFileScheme)) return filename;
  return UriFileScheme + persistentDataPath + "/" + filename;
}

}  // namespace quenbrook::core
