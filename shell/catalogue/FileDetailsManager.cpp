/*
 * Finds a file's entry by walking the catalogue in order, with an exact, case-sensitive match on
 * the name.
 */
#include "shell/catalogue/FileDetailsManager.h"

#include "framework/UtilLists.h"

namespace quenbrook {

std::string FileDetailsManager::JSONFileName() { return PlatformDocument("filedetails"); }

std::shared_ptr<FileDetails> FileDetailsManager::GetFileDetails(const std::string& fileName) {
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& file) { return file->FileName() == fileName; });
}

}  // namespace quenbrook
