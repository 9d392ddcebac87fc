/*
 * Turns a group's member map into the lists its settings screen shows. The display order and the
 * search both pass their members through one sort, online first and then by name. Nothing is kept
 * between calls: the caller holds the lists and asks ParticipantRowsToShow how many rows to draw.
 */
#include "chat/settings/GroupParticipants.h"

#include <algorithm>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "framework/Utf16.h"
#include "framework/UtilText.h"

namespace quenbrook::chat {

namespace {

using core::models::QBUser;

// "Anna" comes before "anna": they tie in lower case, so the names as written decide, and 'A'
// (0x41) is below 'a' (0x61).
bool NameBefore(const QBUser& a, const QBUser& b) {
  const std::string nameA = a.displayName(), nameB = b.displayName();
  const std::string lowerA = vintor::utf16::ToLower(nameA), lowerB = vintor::utf16::ToLower(nameB);
  return lowerA != lowerB ? lowerA < lowerB : nameA < nameB;
}

void SortOnlineFirstThenByName(GroupMembers& members) {
  // The classic algorithms: clang with this standard library rejects the ranges ones here.
  std::stable_sort(members.begin(), members.end(),
                   [](const QBChatConversation::UserPtr& a, const QBChatConversation::UserPtr& b) {
                     const bool onlineA = a->IsOnline(), onlineB = b->IsOnline();
                     return onlineA != onlineB ? onlineA : NameBefore(*a, *b);
                   });
}

bool Matches(const QBUser& member, std::string_view term) {
  const std::string contact = member.ContactName();
  return (!contact.empty() && vintor::Util::ContainsTerm(contact, term)) ||
         vintor::Util::ContainsTerm(member.displayName(), term) || vintor::Util::ContainsTerm(member.userName(), term);
}

}  // namespace

GroupMembers AllParticipants(const QBChatConversation& group) {
  GroupMembers members;
  for (const auto& [id, member] : group.Members())
    if (member) members.push_back(member);
  return members;
}

GroupMembers ParticipantsInDisplayOrder(const QBChatConversation& group) {
  GroupMembers members = AllParticipants(group);
  SortOnlineFirstThenByName(members);
  // Splitting stably after the sort keeps the online-then-name order inside both halves.
  std::stable_partition(members.begin(), members.end(),
                        [](const QBChatConversation::UserPtr& m) { return !m->CanAddAsFriend(); });
  const std::string creator = group.CreatorId();
  if (creator.empty()) return members;
  const auto found = std::find_if(members.begin(), members.end(), [&creator](const QBChatConversation::UserPtr& m) {
    return m->playerId() == creator;
  });
  // Rotating by one element keeps the others in order: with creator C, the list A, B, C, D becomes
  // C, A, B, D.
  if (found != members.end()) std::rotate(members.begin(), found, found + 1);
  return members;
}

GroupMembers SearchParticipants(const GroupMembers& all, std::string_view text) {
  std::string term(text);
  // Typing "+4477" looks for "4477".
  std::erase(term, '+');
  GroupMembers found;
  for (const QBChatConversation::UserPtr& member : all)
    if (member && (text.empty() || Matches(*member, term))) found.push_back(member);
  SortOnlineFirstThenByName(found);
  return found;
}

// With 12 members the normal mode gives 5 rows, search mode or allSeen gives 12; 3 members give 3.
std::size_t ParticipantRowsToShow(std::size_t members, bool searchMode, bool allSeen) {
  if (searchMode || allSeen || members <= kMaxParticipantsToShow) return members;
  return kMaxParticipantsToShow;
}

}  // namespace quenbrook::chat
