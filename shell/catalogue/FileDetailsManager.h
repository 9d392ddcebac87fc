#pragma once
// Downloadable files by name, with their type, address and checksum. Shipped only, though a
// data-folder copy wins. Main thread.
#include <memory>
#include <string>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace quenbrook {

class FileDetails : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* FileNameField = "nm";
  static constexpr const char* FileTypeField = "typ";
  static constexpr const char* UrlField = "url";
  static constexpr const char* HashField = "chksum";

  std::string FileName() const { return GetString(FileNameField).value_or(""); }
  std::string FileType() const { return GetString(FileTypeField).value_or(""); }
  std::string FileUrl() const { return GetString(UrlField).value_or(""); }
  std::string FileHash() const { return GetString(HashField).value_or(""); }
};

class FileDetailsManager : public Catalogue<FileDetailsManager, FileDetails> {
 public:
  static constexpr const char* ROOT_KEY = "filedetails";
  // "Quenbrook/jsons/filedetails".
  static std::string JSONFileName();

  std::string ResourceName() const override { return JSONFileName(); }
  std::string RootKey() const override { return ROOT_KEY; }

  // The first entry of exactly that name, or none.
  static std::shared_ptr<FileDetails> GetFileDetails(const std::string& fileName);
};

}  // namespace quenbrook
