/*
 * Holds the profile's JSON keys as inline constants, so including files share one definition.
 */
#pragma once
// The key names of a social-network profile document. Constants only.
namespace quenbrook::core::models::FacebookProfile {

inline constexpr const char* Id = "id";
inline constexpr const char* FirstName = "first_name";
inline constexpr const char* Gender = "gender";
inline constexpr const char* LastName = "last_name";
inline constexpr const char* Link = "link";
inline constexpr const char* Locale = "locale";
inline constexpr const char* Name = "name";
inline constexpr const char* Timezone = "timezone";
inline constexpr const char* UpdatedTime = "updated_time";
inline constexpr const char* Verified = "verified";
// The friend list sits under "data", unlike its constant's name. These are C string pointers:
// compare their text, not the pointers.
inline constexpr const char* FriendsList = "data";

}  // namespace quenbrook::core::models::FacebookProfile
