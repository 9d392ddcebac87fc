/*
 * Gathers the wording shown to users into structs of static functions, so a caller names a table
 * and a text and needs no object. Each function takes no argument and returns its own std::string
 * by value; whatever varies in a text is put in by the caller after the call. ErrorMessages also
 * holds two compile-time character pointers, which are read without parentheses. Some names occur
 * in more than one table, and these are separate functions, so the struct in front of the name
 * decides which text is meant.
 */
#pragma once
// The app's shared user-facing texts, in six tables: alert messages, alert titles, button
// labels, error messages, header and tab titles, and screen status lines. Each property
// passes its fixed English term through the localisation hook, so the wording lives here
// and a translation needs no change to any caller; the English term is its own key. "{0}",
// "{1}" are filled by the caller; "[b]...[/b]" is the UI toolkit's bold markup. Characters,
// blanks and punctuation are part of each text ("game.Do" has no blank on purpose).
//
//   popup.Show(AlertTitle::Error(), ErrorMessages::NO_INTERNET(), ...);
//
// Any thread; no state.
#include <string>

namespace quenbrook {

// GENERIC_ERROR_MESSAGE and CONNECTING_MESSAGE are declared here and again in ErrorMessages; a
// change to one does not carry over to the other. The length-error functions take no limit as an
// argument, so the limits in QBConstants, such as UNAME_MIN_LEN = 3 and UNAME_MAX_LEN = 20, do not
// reach a text through them: whoever changes a limit must check the wording as well.
struct AlertMessages {
  static std::string PhoneNumber_Code_Ver_Msg();
  static std::string Cannot_contain_space_Msg();
  static std::string Invalid_username_Msg();
  static std::string Username_length_error_Msg();
  static std::string Cannot_be_blank_Msg();
  static std::string Save_Avatar();
  static std::string Quit_Game_Msg();
  static std::string ComingSoon_Msg();
  static std::string Feedback_Msg();
  static std::string Feedback_WhatsappSubMsg();
  static std::string GENERIC_ERROR_MESSAGE();
  static std::string DisplayName_length_error_Msg();
  static std::string Invalid_display_Msg();
  static std::string Confirm_Remove_Friend_Msg();
  static std::string Already_In_A_Game();
  static std::string ActiveInvite_Already_Present();
  static std::string Confirm_Remove_Participant_From_Group();
  static std::string Group_Exit_Confirmation();
  static std::string Contacts_Permission_Msg();
  static std::string CONNECTING_MESSAGE();
  static std::string Confirm_Add_Friend_Msg_Format();
  static std::string Saving_Changes_Msg();
  static std::string Link_Copied_Msg();
  static std::string UserName_Unavailable();
  static std::string UserName_Cannot_Have_Spaces();
  static std::string UserName_Cannot_Have_Special_Characters();
  static std::string UserName_Max_Length_Error();
  static std::string UserName_Min_Length_Error();
  static std::string PhoneNum_Min_Length_Error();
  static std::string PhoneNum_Max_Length_Error();
  static std::string DisplayName_Max_Length_Error();
  static std::string DisplayName_Min_Length_Error();
  static std::string Display_Cannot_Have_Special_Characters();
  static std::string UpdateToPlayGame();
  static std::string Friend_Blocked_Msg();
  static std::string Friend_Removed_Msg();
  static std::string Confirm_Unblock_Friend_Req_Msg();
  static std::string Confirm_Block_Friend_Msg();
  static std::string Confirm_Unblock_Friend_Add_Msg();
  static std::string Confirm_To_Call();
  static std::string Permission_Denied_Popup_Format_Msg();
  static std::string Confirm_Report_Group_Msg();
  static std::string Confirm_Unblock_User_Msg();
  static std::string Confirm_Block_User_Msg();
  static std::string Confirm_Report_User_Msg();
  static std::string User_Reported_Msg();
  static std::string Group_Reported_Msg();
};

// Nothing in the types ties a title to a message; the caller pairs them. Save_Avatar exists both
// here and in AlertMessages with the same signature, so naming the wrong struct still compiles and
// shows the wrong text.
struct AlertTitle {
  static std::string Confirmation();
  static std::string Error();
  static std::string Alert();
  static std::string Coming_Soon();
  static std::string Save();
  static std::string Feedback();
  static std::string Save_Avatar();
  static std::string Exit_Group_Chat();
  static std::string Update();
  static std::string Maintenance();
  static std::string Grant_Permission();
  static std::string Add_Friend();
  static std::string Save_Profile();
};

// A label is only text and carries no action. Code that must know which button was pressed should
// not compare these strings, because a translation changes them.
struct ButtonTitle {
  static std::string Confirm();
  static std::string Ok();
  static std::string Yes();
  static std::string No();
  static std::string MessageUs();
  static std::string Update();
  static std::string Cancel();
  static std::string Grant_Access();
  static std::string Allow();
  static std::string Deny();
  static std::string TryAgain();
  static std::string Quit();
  static std::string ContactSupport();
  static std::string ResetMyPlayer();
  static std::string RegisterGuest();
  static std::string GoToSettings();
};

// Two kinds of member live here: SESSION_EXPIRED is a pointer that stays valid for the whole run,
// while NO_INTERNET() returns a temporary string. Keep that string in a variable before taking
// c_str() from it, or the pointer dangles once the statement ends.
struct ErrorMessages {
  // Fixed texts that do not pass through the lookup.
  static constexpr const char* SESSION_EXPIRED = "Your game session has expired. Login again to start playing.";
  // The line break parts the notice from the question, so the view that shows it needs room for at
  // least two lines.
  static constexpr const char* SESSION_CONFLICT =
      "Your account has been used on another device.\nDo you want to switch to this device?";

  static std::string TOKEN_INVALID();
  static std::string INVALID_PLAYER();
  static std::string SESSION_INVALID();
  static std::string OTP_INVALID();
  static std::string OTP_FETCH_FAIL();
  static std::string GENERIC_ERROR_MESSAGE();
  static std::string NO_INTERNET();
  static std::string CONNECTING_MESSAGE();
  static std::string BANNED_DEVICE();
  static std::string BANNED_PLAYER();
  static std::string COOLDOWN_PLAYER();
  static std::string CANNOT_RESTORE_PROFILE();
  static std::string FAILED_TO_REGISTER();
  static std::string PLAYER_NOT_REGISTERED();
  static std::string PHONE_NUMBER_INVALID_LENGTH();
  static std::string PHONE_NUMBER_INVALID_CHARACTERS();
  static std::string GUEST_PLAYER_ADD_FRND();
  static std::string GUEST_PLAYER_SEND_FRND_REQ();
  static std::string GUEST_PLAYER_CHAT();
  static std::string PLAYER_SEARCH_RESULT();
};

struct HUDTitle {
  static std::string Avatar();
  static std::string GroupSettings();
  static std::string AddParticipants();
  static std::string Quenbrook();
  static std::string Chat();
  static std::string SelectContact();
  static std::string NewGroup();
  static std::string Leaderboard();
  static std::string InviteFriends();
  static std::string Contacts();
  static std::string Friends();
  static std::string Profile();
  static std::string CreateProfile();
  // The _X_Format functions have no parameter for the value they are to show; the caller fills it
  // into the returned text. Suggested_Friends is a separate function beside
  // Suggested_Friends_X_Format, not the same text with the value left out.
  static std::string Friends_X_Format();
  static std::string Contacts_X_Format();
  static std::string FriendRequest_X_Format();
  static std::string Suggested_Friends_X_Format();
  static std::string Suggested_Friends();
  static std::string Search_Results();
  static std::string Credits();
  static std::string Invite_your_Whatsapp_Group();
  static std::string Group_Invite_Link();
  static std::string Your_Friends_Hdr();
  static std::string Your_Contacts_Hdr();
  static std::string On_Jollivo_Hdr();
};

// The typing texts come in three forms, for one, two or more users, and the caller chooses by its
// own count. With five users typing, the last form takes two names, {2} = 3 and {3} = "s"; with
// three typing, {2} = 1 and {3} must still be filled, with an empty text.
struct TitleMessages {
  static std::string Edit_Profile_Msg();
  static std::string Create_Profile_Msg();
  static std::string Create_Avatar_Msg();
  static std::string Edit_Avatar_Msg();
  static std::string Connecting_Msg();
  static std::string WaitingForNetwork_Msg();
  static std::string Updating_Msg();
  static std::string Typing_Msg();
  static std::string SingleUser_Typing_Msg_Format();
  static std::string TwoUser_Typing_Msg_Format();
  // {0}, {1}: the first two users; {2}: how many others; {3}: "s" when more than one other.
  static std::string MoreThanTwoUser_Typing_Msg_Format();
};

}  // namespace quenbrook
