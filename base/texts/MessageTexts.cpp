/*
 * Supplies the wording for alerts, buttons, errors, headings and status lines by sending a fixed
 * English text through one localisation lookup. Each accessor passes its literal to Localised,
 * which returns what ScriptLocalization gives for it. The English text is itself the lookup term,
 * so spelling, punctuation, spaces and line breaks are all part of the key. Nothing is stored or
 * formatted here: every call looks its term up again, and filling placeholders such as {0} is left
 * to whoever uses the text.
 */
#include "base/texts/MessageTexts.h"

#include "framework/ScriptLocalization.h"

namespace quenbrook {

namespace {
// The one route from this file to ScriptLocalization, private to this file through the unnamed
// namespace. Because the lookup runs inside a function call and not in a global constant, no text
// is fetched during static initialisation. The result is returned by value, so callers own their
// copy and can edit it freely.
std::string Localised(const char* term) { return vintor::ScriptLocalization::Get(term); }
}  // namespace

// AlertMessages
std::string AlertMessages::PhoneNumber_Code_Ver_Msg() { return Localised("We'll send a verification code to the following number"); }
std::string AlertMessages::Cannot_contain_space_Msg() { return Localised("Cannot contain spaces"); }
// The limit of 20 is written into this term, whereas the next one takes its limit through {0}. A
// change of limit therefore means a new term here, but only a new argument there.
std::string AlertMessages::Invalid_username_Msg() { return Localised("Enter a valid username upto 20 characters"); }
std::string AlertMessages::Username_length_error_Msg() { return Localised("Enter a valid username upto {0} characters"); }
std::string AlertMessages::Cannot_be_blank_Msg() { return Localised("Entry cannot be blank"); }
std::string AlertMessages::Save_Avatar() { return Localised("Do you want to exit without saving your avatar?"); }
std::string AlertMessages::Quit_Game_Msg() { return Localised("Do you want to quit the game?"); }
std::string AlertMessages::ComingSoon_Msg() { return Localised("This game is under construction!"); }
// The [b] and [/b] tags are part of the term and mark the stressed word. They are passed on as
// they stand, so the label that shows this text has to understand them.
std::string AlertMessages::Feedback_Msg() { return Localised("These are early days for us, so we would love [b]ALL[/b] feedback"); }
// The \n is a real line break inside the key, and the space after it belongs to the key too. An
// entry for this text has to contain both to be matched exactly.
std::string AlertMessages::Feedback_WhatsappSubMsg() { return Localised("Tap on the button above to send\n your feedback to WhatsApp."); }
std::string AlertMessages::GENERIC_ERROR_MESSAGE() { return Localised("Some problem has occurred. Please try again later."); }
// {0} takes the greatest allowed length: with 20 filled in, the end reads "upto 20 characters".
std::string AlertMessages::DisplayName_length_error_Msg() { return Localised("Enter a valid display name upto {0} characters"); }
std::string AlertMessages::Invalid_display_Msg() { return Localised("Enter a valid display name"); }
std::string AlertMessages::Confirm_Remove_Friend_Msg() { return Localised("Do you want to remove this friend?"); }
std::string AlertMessages::Already_In_A_Game() { return Localised("You are part of a game.Do you want to leave that game?"); }
std::string AlertMessages::ActiveInvite_Already_Present() { return Localised("Maximum number of active game invites have been reached. Please wait till the game ends."); }
std::string AlertMessages::Confirm_Remove_Participant_From_Group() { return Localised("Are you sure you want to remove this participant"); }
std::string AlertMessages::Group_Exit_Confirmation() { return Localised("Do you want to exit this group"); }
std::string AlertMessages::Contacts_Permission_Msg() { return Localised("Quenbrook needs to access contacts to recommend friends."); }
std::string AlertMessages::CONNECTING_MESSAGE() { return Localised("Connecting to the chat server.Please try again later."); }
// {0} takes the friend's name. The whole question is one term with a gap in it, not pieces joined
// in code, so a translation can put the name wherever its grammar needs it.
std::string AlertMessages::Confirm_Add_Friend_Msg_Format() { return Localised("Do you want add {0} as a friend?"); }
std::string AlertMessages::Saving_Changes_Msg() { return Localised("Do you want to save your changes?"); }
std::string AlertMessages::Link_Copied_Msg() { return Localised("Link Copied"); }
std::string AlertMessages::UserName_Unavailable() { return Localised("Username is already taken. Please choose another one."); }
std::string AlertMessages::UserName_Cannot_Have_Spaces() { return Localised("Username cannot have spaces."); }
std::string AlertMessages::UserName_Cannot_Have_Special_Characters() { return Localised("Username cannot have special characters."); }
// The maximum and minimum messages each have a {0} of their own, to be filled with the limit that
// was broken. With 15 as the maximum this one reads "Username cannot be more than 15 characters."
std::string AlertMessages::UserName_Max_Length_Error() { return Localised("Username cannot be more than {0} characters."); }
std::string AlertMessages::UserName_Min_Length_Error() { return Localised("Username cannot be less than {0} characters."); }
// {0} is the full number of digits expected, not the number missing: for a ten-digit plan the text
// asks for "a valid 10-digit mobile number".
std::string AlertMessages::PhoneNum_Min_Length_Error() { return Localised("Mobile number has some digits missing. Please enter a valid {0}-digit mobile number."); }
std::string AlertMessages::PhoneNum_Max_Length_Error() { return Localised("Mobile number has some extra digits. Please enter a valid {0}-digit mobile number."); }
std::string AlertMessages::DisplayName_Max_Length_Error() { return Localised("Display name cannot be more than {0} characters."); }
std::string AlertMessages::DisplayName_Min_Length_Error() { return Localised("Display name cannot be less than {0} characters."); }
std::string AlertMessages::Display_Cannot_Have_Special_Characters() { return Localised("Display name cannot have special characters."); }
std::string AlertMessages::UpdateToPlayGame() { return Localised("Update your app to play this game!"); }
// A finished statement for after the act, with the person's name in {0}. The question asked
// beforehand is a separate term, Confirm_Block_Friend_Msg, and has no placeholder.
std::string AlertMessages::Friend_Blocked_Msg() { return Localised("{0} has been blocked"); }
std::string AlertMessages::Friend_Removed_Msg() { return Localised("{0} has been removed"); }
// Differs from Confirm_Unblock_Friend_Add_Msg only in what follows the unblocking: here a friend
// request is sent, there the user is added as a friend.
std::string AlertMessages::Confirm_Unblock_Friend_Req_Msg() { return Localised("Unblock this user to send a friend request?"); }
std::string AlertMessages::Confirm_Block_Friend_Msg() { return Localised("Do you want to block this friend?"); }
std::string AlertMessages::Confirm_Unblock_Friend_Add_Msg() { return Localised("Unblock this user to add as friend?"); }
// The name placeholder sits inside the bold tags, so only the filled-in part is stressed. Filling
// {0} must leave the tags around it intact.
std::string AlertMessages::Confirm_To_Call() { return Localised("Do you want to call [b]{0}[/b]?"); }
// Needs two values, in the order the English sentence reads them. Filling only {0} would leave a
// literal {1} on screen.
std::string AlertMessages::Permission_Denied_Popup_Format_Msg() { return Localised("Jollivo need access to {0} {1}"); }
std::string AlertMessages::Confirm_Report_Group_Msg() { return Localised("Do you want to report this group"); }
std::string AlertMessages::Confirm_Unblock_User_Msg() { return Localised("Do you want to unblock this user?"); }
std::string AlertMessages::Confirm_Block_User_Msg() { return Localised("Do you want to block this user?"); }
std::string AlertMessages::Confirm_Report_User_Msg() { return Localised("Do you want to report this user?"); }
std::string AlertMessages::User_Reported_Msg() { return Localised("This user has been reported."); }
std::string AlertMessages::Group_Reported_Msg() { return Localised("This group has been reported."); }

// AlertTitle
std::string AlertTitle::Confirmation() { return Localised("Confirmation"); }
std::string AlertTitle::Error() { return Localised("Error"); }
std::string AlertTitle::Alert() { return Localised("Alert"); }
std::string AlertTitle::Coming_Soon() { return Localised("Coming Soon"); }
std::string AlertTitle::Save() { return Localised("Confirmation"); }
std::string AlertTitle::Feedback() { return Localised("Feedback"); }
std::string AlertTitle::Save_Avatar() { return Localised("Save Avatar?"); }
std::string AlertTitle::Exit_Group_Chat() { return Localised("Exit Group"); }
// Shares the term "Update" with ButtonTitle::Update, so the title and the button have one
// translation between them and cannot be worded differently without a new term.
std::string AlertTitle::Update() { return Localised("Update"); }
std::string AlertTitle::Maintenance() { return Localised("Maintenance"); }
std::string AlertTitle::Grant_Permission() { return Localised("Grant Permission"); }
std::string AlertTitle::Add_Friend() { return Localised("Add Friend"); }
std::string AlertTitle::Save_Profile() { return Localised("Save Profile?"); }

// ButtonTitle
std::string ButtonTitle::Confirm() { return Localised("Confirm"); }
std::string ButtonTitle::Ok() { return Localised("Ok"); }
std::string ButtonTitle::Yes() { return Localised("Yes"); }
std::string ButtonTitle::No() { return Localised("No"); }
std::string ButtonTitle::MessageUs() { return Localised("Message Us"); }
std::string ButtonTitle::Update() { return Localised("Update"); }
std::string ButtonTitle::Cancel() { return Localised("Cancel"); }
std::string ButtonTitle::Grant_Access() { return Localised("Grant Access"); }
std::string ButtonTitle::Allow() { return Localised("Allow"); }
std::string ButtonTitle::Deny() { return Localised("Deny"); }
std::string ButtonTitle::TryAgain() { return Localised("Try Again"); }
std::string ButtonTitle::Quit() { return Localised("Quit"); }
std::string ButtonTitle::ContactSupport() { return Localised("Contact Support"); }
// The label is just "Reset". The longer method name tells callers what is being reset, but the
// player does not see it, so the surrounding dialog has to make that clear.
std::string ButtonTitle::ResetMyPlayer() { return Localised("Reset"); }
std::string ButtonTitle::RegisterGuest() { return Localised("Register"); }
std::string ButtonTitle::GoToSettings() { return Localised("Go to settings"); }

// ErrorMessages
std::string ErrorMessages::TOKEN_INVALID() { return Localised("Invalid token."); }
// Unlike most of its neighbours this ends in a question, so the dialog showing it needs a way to
// accept and a way to decline.
std::string ErrorMessages::INVALID_PLAYER() { return Localised("This player could not be found in our database. Do you want to create a new account?"); }
// Uses the same term as GENERIC_ERROR_MESSAGE below and in AlertMessages, so a player reads the
// same sentence for all three. Rewording just one of them splits it off as a term that needs its
// own translation.
std::string ErrorMessages::SESSION_INVALID() { return Localised("Some problem has occurred. Please try again later."); }
std::string ErrorMessages::OTP_INVALID() { return Localised("You have entered an incorrect OTP."); }
std::string ErrorMessages::OTP_FETCH_FAIL() { return Localised("Failed to fetch OTP. Please try again Later"); }
std::string ErrorMessages::GENERIC_ERROR_MESSAGE() { return Localised("Some problem has occurred. Please try again later."); }
std::string ErrorMessages::NO_INTERNET() { return Localised("Please check your internet connection and try again later."); }
// Same term as AlertMessages::CONNECTING_MESSAGE. The two literals must stay identical, character
// for character, to go on sharing a translation.
std::string ErrorMessages::CONNECTING_MESSAGE() { return Localised("Connecting to the chat server.Please try again later."); }
std::string ErrorMessages::BANNED_DEVICE() { return Localised("Your account has been banned.\nPlease contact support"); }
std::string ErrorMessages::BANNED_PLAYER() { return Localised("Your account been banned.\nPlease contact support"); }
std::string ErrorMessages::COOLDOWN_PLAYER() { return Localised("Your account has been given a cooldown.Please try again later"); }
std::string ErrorMessages::CANNOT_RESTORE_PROFILE() { return Localised("Some problem has occurred in restoring your account.\nPlease contact support."); }
std::string ErrorMessages::FAILED_TO_REGISTER() { return Localised("Some problem has occurred.Please contact support"); }
std::string ErrorMessages::PLAYER_NOT_REGISTERED() { return Localised("Player is not registered.Please try again later"); }
// The length is fixed in the sentence here, while PhoneNum_Min_Length_Error and
// PhoneNum_Max_Length_Error take it through {0}. Supporting another length means a new term for
// this one.
std::string ErrorMessages::PHONE_NUMBER_INVALID_LENGTH() { return Localised("Please enter a 10-digit phone number"); }
std::string ErrorMessages::PHONE_NUMBER_INVALID_CHARACTERS() { return Localised("Your phone number can contain only numbers"); }
// The three guest messages share their opening and differ in the action that needs registration.
// Each is a complete term, so a change to the common part has to be made in all three, and in
// their translations.
std::string ErrorMessages::GUEST_PLAYER_ADD_FRND() { return Localised("You are signed in as Guest.\nPlease complete registration to add a friend"); }
std::string ErrorMessages::GUEST_PLAYER_SEND_FRND_REQ() { return Localised("You are signed in as Guest.\nPlease complete registration to send a friend request"); }
std::string ErrorMessages::GUEST_PLAYER_CHAT() { return Localised("You are signed in as Guest.\nPlease complete registration to start a chatting"); }
std::string ErrorMessages::PLAYER_SEARCH_RESULT() { return Localised("Connect to internet for more results"); }

// HUDTitle
std::string HUDTitle::Avatar() { return Localised("JollivoMe"); }
std::string HUDTitle::GroupSettings() { return Localised("Group Settings"); }
std::string HUDTitle::AddParticipants() { return Localised("Add Participants"); }
std::string HUDTitle::Quenbrook() { return Localised("Jollivo"); }
std::string HUDTitle::Chat() { return Localised("Chats"); }
std::string HUDTitle::SelectContact() { return Localised("Select Contact"); }
std::string HUDTitle::NewGroup() { return Localised("New Group"); }
std::string HUDTitle::Leaderboard() { return Localised("Leaderboard"); }
std::string HUDTitle::InviteFriends() { return Localised("Invite Friends"); }
std::string HUDTitle::Contacts() { return Localised("Contacts"); }
std::string HUDTitle::Friends() { return Localised("Friends"); }
std::string HUDTitle::Profile() { return Localised("Profile"); }
std::string HUDTitle::CreateProfile() { return Localised("Create Profile"); }
// Methods ending in _X_Format carry {0} for a count: with 12 filled in this reads "Friends (12)".
// The plain heading without a number is the separate term behind Friends().
std::string HUDTitle::Friends_X_Format() { return Localised("Friends ({0})"); }
std::string HUDTitle::Contacts_X_Format() { return Localised("Contacts ({0})"); }
// There is no space before the bracket, unlike the other counted headings. Since the text is the
// key, adding one would ask for a different term.
std::string HUDTitle::FriendRequest_X_Format() { return Localised("Friend Requests({0})"); }
std::string HUDTitle::Suggested_Friends_X_Format() { return Localised("Suggested Friends ({0})"); }
// The variant without a count, for headings that have no number to show. It is not derived from
// the counted form above, so each has its own translation.
std::string HUDTitle::Suggested_Friends() { return Localised("Suggested Friends"); }
std::string HUDTitle::Search_Results() { return Localised("Search Results"); }
std::string HUDTitle::Credits() { return Localised("Credits"); }
std::string HUDTitle::Invite_your_Whatsapp_Group() { return Localised("Invite your WhatsApp Group"); }
std::string HUDTitle::Group_Invite_Link() { return Localised("Group invite link"); }
std::string HUDTitle::Your_Friends_Hdr() { return Localised("Your Friends"); }
std::string HUDTitle::Your_Contacts_Hdr() { return Localised("Your Contacts"); }
std::string HUDTitle::On_Jollivo_Hdr() { return Localised("On Jollivo"); }

// TitleMessages
std::string TitleMessages::Edit_Profile_Msg() { return Localised("Edit Your Profile"); }
std::string TitleMessages::Create_Profile_Msg() { return Localised("Create Your Profile"); }
std::string TitleMessages::Create_Avatar_Msg() { return Localised("Create Your Avatar"); }
std::string TitleMessages::Edit_Avatar_Msg() { return Localised("Edit Your Avatar"); }
// In the status lines the three dots are part of the key, as ordinary full stops. Replacing them
// with a single ellipsis character would make a different term.
std::string TitleMessages::Connecting_Msg() { return Localised("Connecting..."); }
std::string TitleMessages::WaitingForNetwork_Msg() { return Localised("Waiting for network..."); }
std::string TitleMessages::Updating_Msg() { return Localised("Updating..."); }
std::string TitleMessages::Typing_Msg() { return Localised("Typing..."); }
// The typing line has three forms, and the caller picks one by the number of people typing. This
// one takes a single name: "Ann is typing..."
std::string TitleMessages::SingleUser_Typing_Msg_Format() { return Localised("{0} is typing..."); }
// For exactly two people, {0} and {1} are their names. Numbered placeholders let a translation
// change the order without a change to the code.
std::string TitleMessages::TwoUser_Typing_Msg_Format() { return Localised("{0} and {1} are typing..."); }
// For three or more: {0} and {1} are names, {2} is how many people remain and {3} is the ending
// added to "other". With four typing, the values Ann, Bob, 2 and s give "Ann, Bob and 2 others are
// typing..." The count must leave out the two people already named.
std::string TitleMessages::MoreThanTwoUser_Typing_Msg_Format() { return Localised("{0}, {1} and {2} other{3} are typing..."); }

}  // namespace quenbrook
