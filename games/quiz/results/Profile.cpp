/*
 * Binds a player's record to a card and builds sets of such cards from a screen's templates. Init
 * copies the record and starts a photo download, whose callback shows the photo, starts a delayed
 * retry or falls back to the default picture. An avatar can then take the photo's place, so Init
 * has to come before UseAvatarInsteadofImage. The set manager picks a template, copies it under
 * the caller's parent, then turns on and binds the cards it needs. Spawned avatars come from a
 * pool and go back to it when a card replaces its avatar or is destroyed.
 */
#include "games/quiz/results/Profile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "framework/UtilHash.h"
#include "framework/api/AvatarCatalogues.h"
#include "framework/api/PlayerAvatar.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/util/QBUtility.h"
#include "shell/game/QBGameManager.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;

}  // namespace

// The object comes from a pool, so its holder hands it back with ScenePool::Recycle, as Profile
// does, instead of destroying it. Position, rotation, scale and name are set on each spawn, so
// none of them carries over from an earlier use.
Handle<GameObject> SpawnRunnerAvatar(GameObject& parent, engine::Vector3 at, const std::string& name, int depth, float scale) {
  std::shared_ptr<CharacterAvatar> avatar = AvatarManager::CurrentAvatar();
  if (!avatar) return nullptr;
  Handle<GameObject> spawned = vintor::ScenePool::Spawn(avatar->TemplateName(), avatar->TemplateFullPath(), &parent.transform());
  if (!spawned) return nullptr;
  spawned->transform().setLocalPosition(at);
  spawned->transform().setLocalRotation(engine::Quaternion::identity());
  spawned->transform().setLocalScale({scale, scale, 1});
  spawned->setName(name);
  if (Handle<engine::ui::FigureWidget> figure = spawned->getComponentInChildren<engine::ui::FigureWidget>(true)) figure->setDepth(depth);
  if (Handle<quenbrook::AvatarDisplay> display = RunnerAvatarDisplay(*spawned)) {
    const std::string me = PlayerProfile::PlayerId();
    display->SetCharacter(me, true, vintor::api::PlayerAvatar::GetAvatarPartMapping(me, true), nullptr);
  } else if (Handle<CharacterAnimation> animation = spawned->getComponentInChildren<CharacterAnimation>()) {
    animation->SetSkin(PlayerProfile::SkinName());
  }
  return spawned;
}

Handle<quenbrook::AvatarDisplay> RunnerAvatarDisplay(GameObject& avatar) {
  return avatar.getComponentInChildren<quenbrook::AvatarDisplay>(true);
}

bool IsMaleRunner(GameObject* avatar) {
  // An avatar that has not been dressed yet has an empty character id and is passed over for the
  // runner chosen on this device. With no runner chosen the answer is true, as it is for a chosen
  // type other than Girl.
  if (avatar)
    if (Handle<quenbrook::AvatarDisplay> display = RunnerAvatarDisplay(*avatar); display && !display->CharacterId().empty())
      return display->CharacterId() == vintor::api::AvatarCatalogues::MaleCharacterId;
  std::shared_ptr<CharacterAvatar> current = AvatarManager::CurrentAvatar();
  return !current || current->Type() != AvatarTypes::Girl;
}

// ----- a card

void Profile::Start() {
  if (started_) return;
  started_ = true;
  if (_Button) _Button->setEnabled(_IsButton);
  if (_ScoreLbl) _ScoreLbl->gameObject().setActive(_ShowScore);
}

// The avatar goes back to the pool and does not die with the card. The display is a component on
// that same object, so its handle is dropped too.
void Profile::OnDestroy() {
  if (anim) vintor::ScenePool::Recycle(anim);
  anim = nullptr;
  mCurrentAvatar = nullptr;
}

// The score is the game score at this moment; later changes reach the label only through
// UpdateScore. A null user, or one without profile data, is bound as an empty record and so ends
// up with the local player's photo.
void Profile::Init(const UserDataPtr& userData, Handle<ProfileManager> manager) {
  pUserData = userData;
  if (_ShowScore && _ScoreLbl && userData) {
    _ScoreLbl->gameObject().setActive(true);
    _ScoreLbl->setText(std::to_string(userData->pGameScore));
  }
  // UpdateRank takes a hidden label to mean that no rank was given yet, so hiding it here lets a
  // rebound card accept a new rank.
  if (_RankLbl) _RankLbl->gameObject().setActive(false);
  Init(userData && userData->ProfileData ? *userData->ProfileData : UserProfileData{}, manager, false);
}

void Profile::Init(const UserProfileData& profileData, Handle<ProfileManager> manager, bool isGrayScale) {
  pProfileData = profileData;
  pProfileManager = manager;
  // Photo, skin and avatar id are replaced together, while the name stays that of the given
  // record. The photo can still be empty afterwards, which SetDisplayPic handles.
  if (!pProfileData.Photo || pProfileData.Photo->empty()) {
    auto me = quenbrook::core::QBSDKManager::HasInstance() ? quenbrook::core::QBSDKManager::CurrentPlayer() : nullptr;
    pProfileData.Photo = me ? me->picUrl() : GameServerConfig::Current().DefaultPhotoUrl;
    pProfileData.Skin = PlayerProfile::SkinName();
    pProfileData.AvatarID = PlayerProfile::AvatarId();
  }
  if (_Picture) {
    // Off until a picture arrives.
    _Picture->setEnabled(false);
    _Picture->gameObject().setActive(true);
    if (isGrayScale) _Picture->shaderName = _GrayScaleShader;
  }
  // Each newly bound profile gets the full number of tries, whatever the one before used up.
  photoTries_ = 0;
  SetDisplayPic();
  if (_Button) _Button->setEnabled(false);
  if (_NameLbl) engine::ui::SetPlainText(*_NameLbl, pProfileData.Name.value_or(""));
}

void Profile::SetDisplayPic() {
  if (!_Picture) return;
  // No address to fetch: the default picture at once.
  if (!pProfileData.Photo || pProfileData.Photo->empty()) return LoadDefaultPicture();
  const std::string url = *pProfileData.Photo;
  // Counted before the request goes out, so the callback already sees its own try in the count: 1
  // for the first download.
  ++photoTries_;
  quenbrook::FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(url), url, quenbrook::FileType::Image,
      quenbrook::FileDownloader::Callback([this, alive = alive_.Watch()](bool ok, const std::string&, const quenbrook::FileObject& file) {
        // The download can finish after the card is gone, so this check has to come before any use
        // of the card's members.
        if (alive.Gone()) return;
        // A file that arrives as something other than a texture yields null here and counts as a
        // failed try, even when ok is true.
        const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        OnFileDownloaded(ok, texture ? *texture : nullptr);
      }),
      0, "", quenbrook::AvatarDisplay::ProfilePicRootPath());
}

// A photo host that is down would otherwise be asked every half second for as long as the card
// lives: four retries, each waiting twice the one before, then the default picture.
void Profile::OnFileDownloaded(bool status, const std::shared_ptr<engine::Texture>& result) {
  if (status && result) return SetDisplayTexture(result);
  // The first failure finds a count of 1 and waits 0.5 * 2^0 = 0.5 s; the fourth finds 4 and waits
  // 0.5 * 2^3 = 4 s. The fifth finds 5, which is over the limit of 4, and ends the tries.
  if (photoTries_ > kPhotoRetries) return OnTextureLoaded(false);
  startRoutine(FetchImage(kFirstRetryDelay * std::pow(2.0, photoTries_ - 1)), "photo");
}

engine::Routine Profile::FetchImage(double delay) {
  co_await engine::waitSeconds(delay);
  SetDisplayPic();
}

void Profile::SetDisplayTexture(std::shared_ptr<engine::Texture> texture) {
  if (!_Picture || !texture) return;
  _Picture->setEnabled(true);
  _Picture->setTexture(std::move(texture));
  OnTextureLoaded(true);
}

// The fit uses the widget's current height and width, so the texture has to be set before this is
// called with true.
void Profile::OnTextureLoaded(bool isSuccess) {
  if (!isSuccess) return LoadDefaultPicture();
  if (_Picture) quenbrook::QBUtility::AspectResizeTexture(*_Picture, float(_Picture->height()), float(_Picture->width()), false, false);
  ResetShader();
}

// Without the shell or its texture nothing changes, and the picture stays off as Init left it.
// ResetShader is not called on this path, so a grey material set on the card remains on the
// default picture.
void Profile::LoadDefaultPicture() {
  Handle<quenbrook::QBGameManager> shell = quenbrook::QBGameManager::Instance();
  if (!_Picture || !shell || !shell->DefaultAvatarTex) return;
  _Picture->setEnabled(true);
  _Picture->setTexture(shell->DefaultAvatarTex);
  quenbrook::QBUtility::AspectResizeTexture(*_Picture, float(_Picture->height()), float(_Picture->width()), false, false);
}

void Profile::ResetShader() {
  // A card set's grey material goes once a photo shows; a grey shader of the card stays.
  if (_Picture) _Picture->materialName.clear();
}

// Without a place for the avatar, or with neither a room user nor isMe, the card simply stays a
// photo card.
void Profile::UseAvatarInsteadofImage(bool didWin, bool showAvatarName, bool isMe) {
  if (!_AvatarParent || (!pUserData && !isMe)) return;
  LoadCharacter(didWin, isMe);
  if (_Picture) {
    // A photo that lands later turns the widget on again in SetDisplayTexture. The object is
    // switched off as well, so such a late photo stays hidden behind the avatar.
    _Picture->setEnabled(false);
    _Picture->gameObject().setActive(false);
  }
  if (!showAvatarName && _NameLbl) _NameLbl->gameObject().setActive(false);
}

void Profile::LoadCharacter(bool didWin, bool isMe) {
  // The old avatar is recycled first, so calling this again swaps the avatar and does not stack a
  // second one on the card.
  if (anim) vintor::ScenePool::Recycle(anim);
  anim = nullptr;
  mCurrentAvatar = nullptr;
  if (!_AvatarParent) return;
  // The avatar takes the photo's x and stands 20 above the name: a name at y -70 puts it at -50. A
  // missing picture or name counts as 0.
  const float x = _Picture ? _Picture->transform().localPosition().x : 0;
  const float y = _NameLbl ? _NameLbl->transform().localPosition().y + 20 : 20;
  // The same runner for every card: whose look it wears comes from the parts.
  anim = SpawnRunnerAvatar(*_AvatarParent, {x, y, 0}, kAvatarName, AvatarDepth);
  mCurrentAvatar = anim ? RunnerAvatarDisplay(*anim) : nullptr;
  // On a template without a display the avatar stays in the stored skin it was spawned with, and
  // no win or lose animation is started here.
  if (!mCurrentAvatar) return;
  // For a room user the record's own pIsMe decides and the isMe argument is ignored; the argument
  // counts only for a card bound without one.
  if (pUserData) {
    const UserProfileData profile = pUserData->ProfileData.value_or(UserProfileData{});
    mCurrentAvatar->ShowCharacter(profile.ID.value_or(""), pUserData->pIsMe, didWin, profile.AvatarParts, nullptr);
    return;
  }
  pProfileData.AvatarParts = vintor::api::PlayerAvatar::GetAvatarPartMapping(PlayerProfile::PlayerId(), true);
  mCurrentAvatar->ShowCharacter(pProfileData.ID.value_or(""), isMe, didWin, pProfileData.AvatarParts, nullptr);
}

// With the effect, a round score counts the game score up from its value before the round: game
// 120 and round 30 run from 90 to 120 in one second. Without it the label shows the plain 30. The
// max keeps the start from going below 0 when the round score exceeds the total.
void Profile::UpdateScore(bool isRoundScore, bool showOdometerEffect) {
  if (!_ShowScore || !_ScoreLbl) return;
  _ScoreLbl->gameObject().setActive(true);
  const int game = pUserData ? pUserData->pGameScore : 0, round = pUserData ? pUserData->pRoundScore : 0;
  if (isRoundScore && showOdometerEffect) {
    startRoutine(AddValueWithEffect(float(std::max(game - round, 0)), float(game), 1, _ScoreLbl), "score");
    return;
  }
  _ScoreLbl->setText(std::to_string(isRoundScore ? round : game));
}

engine::Routine Profile::AddValueWithEffect(float currentValue, float toValue, float duration, Handle<engine::ui::Label> label) {
  const float from = currentValue;
  // Moves in a straight line and rounds up: from 90 to 120, a quarter of the way is 97.5 and shows
  // 98. With a duration of 0 the loop is skipped, so the division is never reached.
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    const float value = from + (toValue - from) * (elapsed / duration);
    if (label) label->setText(std::to_string(int(std::ceil(value))));
    co_await engine::nextFrame();
  }
  // The last frame seldom falls exactly on the end, so the target is written once more.
  if (label) label->setText(std::to_string(int(std::ceil(toValue))));
}

void Profile::UpdateRank(int rank) {
  if (!_RankLbl || _RankLbl->gameObject().activeSelf()) return;
  _RankLbl->gameObject().setActive(true);
  _RankLbl->setText(std::to_string(rank));
}

// ----- card sets

const ProfileSetMap* ProfileSetManager::TemplateFor(std::size_t count, bool log) const {
  // An exact count wins; any other count, 0 included, takes the last entry. With entries for 1, 2
  // and 3, five players get the set for 3, and the callers' loops stop at its last card. The order
  // of the entries therefore matters: the front one serves as the local player's own card.
  for (const ProfileSetMap& entry : _ProfileMap)
    if (entry._ShowNum == int(count)) {
      if (log) vintor::QBDebug::Log("Found an entry " + std::to_string(count));
      return &entry;
    }
  return _ProfileMap.empty() ? nullptr : &_ProfileMap.back();
}

Handle<ProfileSet> ProfileSetManager::Copy(const ProfileSetMap& entry, GameObject& inParent) const {
  if (!entry._Set) return nullptr;
  Handle<GameObject> made = engine::instantiate(entry._Set->gameObject(), &inParent.transform());
  if (!made) return nullptr;
  // The copy is switched on whatever the state of its template, but its cards are left for the
  // caller to turn on.
  made->setActive(true);
  return made->getComponent<ProfileSet>();
}

Handle<ProfileSet> ProfileSetManager::Survivors(Handle<ProfileManager> manager, GameObject& inParent, const ResultCallback& callBack,
                                                bool hideSoleName) {
  if (!manager) return nullptr;
  std::vector<UserDataPtr> survivors;
  for (const auto& [id, user] : manager->UserDataMap)
    if (user && !user->pIsSpectator && !user->pIsDead) survivors.push_back(user);
  const std::size_t all = manager->UserDataMap.size();
  // Built from the front template and bound to the local player. The grey look goes on after Init;
  // the material part of it is cleared by ResetShader once a photo shows, the shader part stays.
  auto own = [&](bool grey) -> Handle<ProfileSet> {
    if (_ProfileMap.empty()) return nullptr;
    Handle<ProfileSet> set = Copy(_ProfileMap.front(), inParent);
    if (!set || set->profiles.empty() || !set->profiles.front()) return set;
    Handle<Profile> card = set->profiles.front();
    card->gameObject().setActive(true);
    card->Init(manager->MyUserData, manager);
    if (grey && card->_Picture) {
      card->_Picture->materialName = _GrayScale;
      card->_Picture->shaderName = card->_GrayScaleShader;
    }
    return set;
  };
  // This test comes before the comparison with all, so a room with no users reports false and not
  // EVERYONE.
  if (survivors.empty()) {
    if (callBack) callBack(false, std::nullopt);
    return own(true);
  }
  if (survivors.size() == all) {
    if (callBack) callBack(true, std::string(kEveryone));
    return own(false);
  }
  const ProfileSetMap* entry = TemplateFor(survivors.size(), true);
  Handle<ProfileSet> set = entry ? Copy(*entry, inParent) : nullptr;
  std::optional<std::string> name;
  for (std::size_t i = 0; set && i < survivors.size() && i < set->profiles.size(); ++i) {
    Handle<Profile> card = set->profiles[i];
    if (!card) continue;
    card->gameObject().setActive(true);
    card->Init(survivors[i], manager);
    // A name reaches the callback only for a sole survivor with a card to bind; one without
    // profile data gives an empty string, several survivors give none. The flag hides the name on
    // the card itself.
    if (survivors.size() == 1) {
      name = survivors[i]->ProfileData ? survivors[i]->ProfileData->Name.value_or("") : std::string();
      if (hideSoleName && card->_NameLbl) card->_NameLbl->gameObject().setActive(false);
    }
  }
  if (callBack) callBack(true, name);
  return set;
}

Handle<ProfileSet> ProfileSetManager::GetProfileSet(Handle<ProfileManager> manager, GameObject& inParent, const ResultCallback& callBack) {
  return Survivors(manager, inParent, callBack, true);
}

void ProfileSetManager::Initalize(Handle<ProfileManager> manager, const ResultCallback& callBack, GameObject& inParent) {
  engine::Transform& own = transform();
  // Runs from the last child to the first, so the remaining indices stay right even if a destroyed
  // child leaves the list at once.
  for (int i = own.childCount() - 1; i >= 0; --i) engine::destroy(own.child(i)->gameObject());
  Survivors(manager, inParent, callBack, false);
}

Handle<ProfileSet> ProfileSetManager::GetCurrentProfileSetLocal(Handle<ProfileManager> manager, GameObject& inParent, bool didWin,
                                                                const CardCallback& callBack) {
  if (_ProfileMap.empty() || !manager) return nullptr;
  Handle<ProfileSet> set = Copy(_ProfileMap.front(), inParent);
  Handle<Profile> card = set && !set->profiles.empty() ? set->profiles.front() : nullptr;
  if (card) {
    card->gameObject().setActive(true);
    if (card->_RankLbl) card->_RankLbl->gameObject().setActive(false);
    // This binding takes the plain profile and sets no room user, so isMe has to be true below for
    // the avatar to load.
    card->Init(manager->MyProfileData, manager, false);
    card->UseAvatarInsteadofImage(didWin, false, true);
  }
  if (callBack) callBack(didWin, std::nullopt, card);
  return set;
}

Handle<ProfileSet> ProfileSetManager::GetCurrentProfileSet(Handle<ProfileManager> manager, GameObject& inParent,
                                                           const CardCallback& callBack) {
  if (_ProfileMap.empty() || !manager) return nullptr;
  Handle<ProfileSet> set = Copy(_ProfileMap.front(), inParent);
  Handle<Profile> card = set && !set->profiles.empty() ? set->profiles.front() : nullptr;
  // The result comes from the room's state here, not from the caller. Without a user record it is
  // a loss, and the card keeps its photo because there is nobody to dress the avatar as.
  const bool alive = manager->MyUserData && !manager->MyUserData->pIsDead;
  if (card) {
    card->gameObject().setActive(true);
    if (card->_RankLbl) card->_RankLbl->gameObject().setActive(false);
    card->Init(manager->MyUserData, manager);
    card->UseAvatarInsteadofImage(alive, false, false);
  }
  // The callback runs even when the template yielded no card, so its handler has to expect a null
  // one.
  if (callBack) callBack(alive, std::nullopt, card);
  return set;
}

// Players sharing rank 1 all count as winners. With none, the last template is still copied and
// returned, but no card in it is bound.
Handle<ProfileSet> ProfileSetManager::GameEndInitialize(Handle<ProfileManager> manager, GameObject& inParent) {
  if (!manager) return nullptr;
  std::vector<UserDataPtr> winners;
  for (const auto& [id, user] : manager->UserDataMap)
    if (user && user->pCurrentRank == 1) winners.push_back(user);
  const ProfileSetMap* entry = TemplateFor(winners.size(), false);
  Handle<ProfileSet> set = entry ? Copy(*entry, inParent) : nullptr;
  if (!set) return set;
  const std::size_t cards = set->profiles.size();
  for (std::size_t i = 0; i < winners.size() && i < cards; ++i) {
    Handle<Profile> card = set->profiles[i];
    if (!card) continue;
    card->gameObject().setActive(true);
    card->Init(winners[i], manager);
    // The test looks at the template's card count, not the winners': sets of one or two cards show
    // avatars with names, larger ones keep photos. A single card's avatar grows from the spawn
    // scale of 50 to 66.
    if (cards > 2) continue;
    card->UseAvatarInsteadofImage(true, true, false);
    if (cards == 1 && card->anim) card->anim->transform().setLocalScale({66, 66, 66});
  }
  return set;
}

}  // namespace jollivo::bekora
