#include "games/board/online/DQ_FindingPlayer.h"

#include <cstdio>

#include "framework/UtilLists.h"

namespace jollivo::dicequest {

namespace {
std::vector<std::string> AvatarNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "UserIcon_%02d", i);
    names.emplace_back(name);
  }
  return names;
}
}  // namespace

DQ_FindingPlayer::DQ_FindingPlayer() {
  registerOperation("AvatarStep", &DQ_FindingPlayer::AvatarStep);
  registerOperation("TextStep", &DQ_FindingPlayer::TextStep);
}

void DQ_FindingPlayer::Start() {
  listAvatarName = vintor::Util::Shuffle(AvatarNames());
  iCount = 0;
  invokeRepeating("AvatarStep", kAvatarStep, kAvatarStep);
  lbl_Finging = listFinding[static_cast<size_t>(iWaitingIndex)];
  invoke("TextStep", kTextStep);
}

void DQ_FindingPlayer::AvatarStep() {
  spr_Avatar = listAvatarName[static_cast<size_t>(iCount)];
  iCount = (iCount + 1) % static_cast<int>(listAvatarName.size());
}

void DQ_FindingPlayer::TextStep() {
  iWaitingIndex = (iWaitingIndex + 1) % static_cast<int>(listFinding.size());
  lbl_Finging = listFinding[static_cast<size_t>(iWaitingIndex)];
  invoke("TextStep", kTextStep);
}

}  // namespace jollivo::dicequest
