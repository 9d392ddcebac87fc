#include "platform/backends/QBFireServices.h"

#include "engine/Application.h"

namespace quenbrook::core {

void QBFireStorageService::Update(QBItem, FirestoreCollectionReference, FileDone) {
  persistentDataPath = engine::Application::persistentDataPath();
}

std::string QBFireStorageService::PathToPersistentDataPathUriString(const std::string& filename) {
  if (filename.starts_with(UriFileScheme)) return filename;
  return UriFileScheme + persistentDataPath + "/" + filename;
}

}  // namespace quenbrook::core
