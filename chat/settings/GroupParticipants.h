#pragma once
// The order, search and row count of a group's members on its settings screen.
//
// Guarantees:
// - Display names are compared one way everywhere here: ignoring case by code point, then as
//   written; every sort is stable, so equal keys keep the member map's order.
// - The normal order puts members who cannot be added as friends (friends, me, members
//   without a player id) before those who can, each online first, then by name; the creator,
//   when a member, is moved to the front whatever his state.
// - A search looks for the text without its "+" signs, as plain text ignoring case, in the
//   phone-book name (when there is one), the display name and the user name; an empty text
//   finds everyone. Its result is online first, then by name; the creator is not moved.
// - Members the map holds as null are left out.
//
//   auto shown = ParticipantsInDisplayOrder(*group);
//   table.rows = ParticipantRowsToShow(shown.size(), searching, seenAll);
//
// Main thread only.
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/chat/QBChatConversation.h"

namespace quenbrook::chat {

using GroupMembers = std::vector<QBChatConversation::UserPtr>;

// The members in the member map's order.
GroupMembers AllParticipants(const QBChatConversation& group);
GroupMembers ParticipantsInDisplayOrder(const QBChatConversation& group);
GroupMembers SearchParticipants(const GroupMembers& all, std::string_view text);

inline constexpr std::size_t kMaxParticipantsToShow = 5;
// Every member in search mode, after "See All" or when a group has no more than one row past
// the limit to hide; else the limit.
std::size_t ParticipantRowsToShow(std::size_t members, bool searchMode, bool allSeen);

}  // namespace quenbrook::chat
