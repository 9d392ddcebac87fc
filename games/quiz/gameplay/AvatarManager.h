#pragma once
// The quiz's runner avatars (resource "Bekora/avatars", array "avatars"): which animated
// template a runner uses and which move config moves it.
//
// Guarantees: ids compare exactly (case-sensitive), the first match wins, an unknown id gives
// none. With no stored avatar id CurrentAvatar stores the first avatar's id and answers it. A
// missing text reads empty; the template's path joins "Bekora", "prefabPath" and "prefabName"
// with single '/' (an empty part adds nothing).
//
//   std::shared_ptr<CharacterAvatar> mine = AvatarManager::CurrentAvatar();
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "games/quiz/gameplay/MoveConfigManager.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

// "Bekora" joined with the parts by single '/' (an empty part adds nothing): where the quiz's
// templates are registered.
std::string GameTemplatePath(const std::string& templatePath, const std::string& templateName);

struct AvatarManagerJSONFields {
  static constexpr const char* JSONFileName = "avatars";
  static constexpr const char* RootKey = "avatars";
  static constexpr const char* Name = "name";
  static constexpr const char* Desc = "desc";
  static constexpr const char* TemplatePath = "prefabPath";
  static constexpr const char* TemplateName = "prefabName";
  static constexpr const char* Type = "type";
  static constexpr const char* MoveConfigId = "moveId";
  static constexpr const char* IsDefault = "isDefault";
};

struct AvatarTypes {
  static constexpr const char* Boy = "boy";
  static constexpr const char* Girl = "girl";
};

class CharacterAvatar : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string Name() const { return GetAsString(AvatarManagerJSONFields::Name); }
  std::string Desc() const { return GetAsString(AvatarManagerJSONFields::Desc); }
  std::string TemplatePath() const { return GetAsString(AvatarManagerJSONFields::TemplatePath); }
  std::string TemplateName() const { return GetAsString(AvatarManagerJSONFields::TemplateName); }
  std::string Type() const { return GetAsString(AvatarManagerJSONFields::Type); }
  std::string MoveConfigId() const { return GetAsString(AvatarManagerJSONFields::MoveConfigId); }
  std::string TemplateFullPath() const { return GameTemplatePath(TemplatePath(), TemplateName()); }
  // Looked up at each read.
  std::shared_ptr<MoveConfig> moveConfig() const { return MoveConfigManager::GetConfig(MoveConfigId()); }
};

class AvatarManager : public quenbrook::Catalogue<AvatarManager, CharacterAvatar> {
 public:
  static constexpr const char* kGameFolder = "Bekora";

  std::string ResourceName() const override {
    return std::string(kGameFolder) + "/" + AvatarManagerJSONFields::JSONFileName;
  }
  std::string RootKey() const override { return AvatarManagerJSONFields::RootKey; }

  static std::vector<std::shared_ptr<CharacterAvatar>> AllAvatars() { return Entries(); }
  static std::shared_ptr<CharacterAvatar> GetAvatarById(const std::string& id);
  // None only when the catalogue is empty, which the shipped one never is.
  static std::shared_ptr<CharacterAvatar> FirstAvatar();
  static std::shared_ptr<CharacterAvatar> RandomAvatar();
  static std::shared_ptr<CharacterAvatar> CurrentAvatar();
};

}  // namespace jollivo::bekora
