/*
 * Turns fixed English sentences into display text, one static function per sentence, with nothing
 * stored between calls. A plain text is ready once its function returns. A text with numbered
 * placeholders takes two steps: the function looks up the whole pattern, then GetFormattedString
 * puts the arguments in. That order matters, because a sentence filled in first would be a
 * different key for every amount or name.
 */
#pragma once
// The app-wide short texts of popups, buttons, connection and login errors and purchase
// prompts. Each is an English sentence that is its own localisation key, and each read goes
// through ScriptLocalization::Get, so a translation lookup needs no change here. "{0}",
// "{1}"... are filled by GetFormattedString. Any thread.
//
//   popup.show(GameMessages::No_Internet_Header(), GameMessages::NO_INTERNET_MESSAGE());
//   GameMessages::GetFormattedString(GameMessages::YOU_NEED_CURRENCY_FORMAT(), 5, "Coins");   // "You need 5 Coins"
#include <string>
#include <string_view>

#include "framework/CompositeFormat.h"
#include "framework/ScriptLocalization.h"
#include "framework/ToText.h"

namespace vintor {

// The literal inside each function is both the English wording and the lookup key, so editing even
// a space or a full stop asks for a different entry, and existing translations must be moved to
// the new key along with it. Each call looks the text up again and returns its own string; a
// caller that keeps the string keeps the wording of that moment.
struct GameMessages {
  // A bare constant, unlike the texts below: it is used as it stands and never looked up.
  static constexpr const char* ADDDECISIONPOINT = "AddDecisionPoint";

  // Composite formatting of the texts ("{0}" the first argument); no lookup. A placeholder
  // without an argument raises FormatError.
  template <class... Args>
  static std::string GetFormattedString(std::string_view format, const Args&... args) {
    // Every argument becomes text before formatting, so numbers and strings can be mixed in one
    // call. The position in the call decides the placeholder: the first argument fills {0}, the
    // second {1}. Arguments are not looked up here, so a currency name that needs translating goes
    // through GetCurrencyText first.
    return CompositeFormat(format, {ToText(args)...});
  }
  // The lookup of a currency type's name.
  static std::string GetCurrencyText(std::string_view type) { return ScriptLocalization::Get(type); }

  static std::string CONNECTING_MESSAGE() { return ScriptLocalization::Get("Connecting to Google Play..."); }
  static std::string NOT_SIGNED_IN() { return ScriptLocalization::Get("Not Signed In"); }
  // The wording speaks of a cancelled purchase although the name says failed; the longer
  // explanations of a failure are PURCHASE_FAILED_MESSAGE and INAPP_PURCHASE_FAILED_MESSAGE.
  static std::string PURCHASE_FAILED_HEADER() { return ScriptLocalization::Get("Purchase Cancelled"); }
  static std::string PURCHASE_SUCCESS_MESSAGE() { return ScriptLocalization::Get("Purchase was successful!"); }
  static std::string SPECIAL_OFFER() { return ScriptLocalization::Get("Special Offer"); }
  // The player reads advice about the connection here, with no mention of a session.
  static std::string SESSION_INVALID() { return ScriptLocalization::Get("Please check your internet connection and try again later."); }
  static std::string DISCONECTEDFROMSERVER() { return ScriptLocalization::Get("Disconnected from Server!"); }
  static std::string APPSUSPENDED() { return ScriptLocalization::Get("Disconnected because app got suspended!"); }
  // The 15 is part of the key, not an argument, so this sentence does not follow a change of the
  // time limit; another limit needs another sentence and its translations.
  static std::string DID_NOT_MOVE_15_SECONDS() { return ScriptLocalization::Get("You did not move for 15 seconds!"); }
  static std::string EXITGAME() { return ScriptLocalization::Get("Are you sure you want to exit the game?"); }
  // Differs from NOT_CONNECTED further down by one underscore in the name, but has its own key and
  // wording.
  static std::string NOTCONNECTED() { return ScriptLocalization::Get("Network not available"); }
  static std::string LOWENERGYMESSAGE() { return ScriptLocalization::Get("You ran out of energy. Refill to continue."); }
  static std::string NO_INTERNET_MESSAGE() { return ScriptLocalization::Get("You are not connected to the internet!"); }
  static std::string NEW_VERSION_TITLE() { return ScriptLocalization::Get("Update is available!"); }
  // The line breaks and the spaces around them belong to the key, so a translation entry has to
  // repeat them exactly.
  static std::string NEW_VERSION_MESSAGE() { return ScriptLocalization::Get("Good news! \n\n A new version of the game is available.\n\n You must update to continue playing!"); }
  static std::string GENERIC_NETWORK_ERROR_HEADER() { return ScriptLocalization::Get("No Connection"); }
  static std::string CRED_ENTER() { return ScriptLocalization::Get("Enter your login details"); }
  static std::string UNAME_ENTER() { return ScriptLocalization::Get("What would you like to be called?"); }
  // States the minimum of 3 characters without enforcing it. The number is fixed in the sentence,
  // so it has to be kept in step with whatever check shows this text; the same goes for PWD_SHORT.
  static std::string UNAME_SHORT() { return ScriptLocalization::Get("User name can not be less than 3 characters"); }
  static std::string EMAIL_PWD_EMPTY() { return ScriptLocalization::Get("Email and password can not be empty."); }
  static std::string EMAIL_INVALID() { return ScriptLocalization::Get("Please enter a valid email address."); }
  static std::string PWD_SHORT() { return ScriptLocalization::Get("Password can not be less than 3 characters"); }
  static std::string PROFILE_UPDT() { return ScriptLocalization::Get("Updating player details."); }
  static std::string UNAME_PWD_EMPTY() { return ScriptLocalization::Get("Username and password can not be empty"); }
  static std::string LOGIN_WAIT() { return ScriptLocalization::Get("Checking login details."); }
  static std::string UNAME_FORGOT_PWD() { return ScriptLocalization::Get("Enter valid username. Password will be sent to registered email address"); }
  static std::string UNAME_FOUND_PWD_SENDING() { return ScriptLocalization::Get("Sending password to registered email address."); }
  static std::string REG_FAILS() { return ScriptLocalization::Get("Could not register, Please try again."); }
  static std::string REG_ERR() { return ScriptLocalization::Get("Oops! Something went wrong. Please try again."); }
  static std::string CRED_INVALID() { return ScriptLocalization::Get("Invalid username or password."); }
  static std::string UNAME_FOUND_PWD_SENT() { return ScriptLocalization::Get("Password has been sent to registered email address."); }
  static std::string PWD_NOT_SENT() { return ScriptLocalization::Get("Could not send the password. Verify username and try again."); }
  static std::string LOGOUT_VERIFY() { return ScriptLocalization::Get("Are you sure you want to logout?"); }
  // Reads as an invitation to buy, and calls the currency Diamonds, as BUY_LADOOS_FOR does; the
  // name in code does not appear on screen.
  static std::string NOT_ENOUGH_LADOOS() { return ScriptLocalization::Get("BUY DIAMONDS"); }
  static std::string NOT_ENOUGH_COINS() { return ScriptLocalization::Get("BUY COINS"); }
  // Takes four arguments: the shortfall, a plural ending, the amount on sale and its price. With
  // the English text, 3, "s", 10 and "$1" give "You need 3 more Diamonds." and then "Buy 10 for
  // $1?". For a shortfall of 1 the ending is an empty string, which must still be passed: leaving
  // it out shifts the later arguments down and leaves {3} without one.
  static std::string BUY_LADOOS_FOR() { return ScriptLocalization::Get("You need {0} more Diamond{1}.\n Buy {2} for {3}?"); }
  // Same four arguments in the same order as the diamond text above.
  static std::string BUY_COINS_FOR() { return ScriptLocalization::Get("You need {0} more Coin{1}.\n Buy {2} for {3}?"); }
  // YES and Yes are separate keys that differ only in case, as are NO and No, BUY and Buy, CANCEL
  // and Cancel. Choosing the other name changes the capitals shown and the entry looked up.
  static std::string YES() { return ScriptLocalization::Get("YES"); }
  static std::string NO() { return ScriptLocalization::Get("NO"); }
  static std::string Yes() { return ScriptLocalization::Get("Yes"); }
  static std::string No() { return ScriptLocalization::Get("No"); }
  static std::string Buy() { return ScriptLocalization::Get("Buy"); }
  static std::string QUIT() { return ScriptLocalization::Get("Quit"); }
  static std::string QUIT_GAME_MESSAGE() { return ScriptLocalization::Get("Do you want to quit the game?"); }
  // One of three similar button texts, with Ok and Okay below; each has its own key, so a
  // translation added for one does not cover the others.
  static std::string OK() { return ScriptLocalization::Get("OK"); }
  static std::string BUY() { return ScriptLocalization::Get("BUY"); }
  static std::string CANCEL() { return ScriptLocalization::Get("CANCEL"); }
  static std::string STORE() { return ScriptLocalization::Get("STORE"); }
  static std::string DISCONNECTED() { return ScriptLocalization::Get("Disconnected"); }
  static std::string NAME_UPDATING() { return ScriptLocalization::Get("Updating Name"); }
  static std::string No_Internet_Header() { return ScriptLocalization::Get("No Internet"); }
  static std::string Registration_requires_an_active_internet_connection_() { return ScriptLocalization::Get("Registration requires an active internet connection."); }
  static std::string Register() { return ScriptLocalization::Get("Register"); }
  // {0} is the kind of account that was searched for and {1} the service the username should have
  // been connected to. Both must be passed, even when they are the same word.
  static std::string Account_not_found_error() { return ScriptLocalization::Get("This {0} Account could not be found in our database. Please make sure you have connected your username to {1} on your previous device and try again."); }
  static std::string Please_login_to_a_Google_Account_via_your_device_settings_() { return ScriptLocalization::Get("Please login to a Google Account via your device settings."); }
  static std::string Permission_Denied() { return ScriptLocalization::Get("Please restart the app and allow permissions to login"); }
  static std::string Login_failed__Please_try_again_() { return ScriptLocalization::Get("Login failed. Please try again."); }
  static std::string Login_requires_an_active_internet_connection_() { return ScriptLocalization::Get("Login requires an active internet connection."); }
  // Shares its key with GAME_CENTER below, so both return the same text; a change of wording has
  // to be made in both to keep them alike.
  static std::string Game_Center() { return ScriptLocalization::Get("Game Center"); }
  static std::string Google_Play() { return ScriptLocalization::Get("Google Play"); }
  static std::string Update() { return ScriptLocalization::Get("Update"); }
  static std::string Can_t_connect() { return ScriptLocalization::Get("Can't connect"); }
  static std::string Facebook() { return ScriptLocalization::Get("Facebook"); }
  static std::string Ok() { return ScriptLocalization::Get("Ok"); }
  static std::string WARNING() { return ScriptLocalization::Get("WARNING"); }
  static std::string Email_not_configured() { return ScriptLocalization::Get("Email not configured"); }
  static std::string You_need_to_have_Email_configured_on_your_device_() { return ScriptLocalization::Get("You need to have Email configured on your device."); }
  static std::string Facebook_Login() { return ScriptLocalization::Get("Facebook Login"); }
  static std::string Some_problem_has_occured_during_installation_() { return ScriptLocalization::Get("Some problem has occured during installation."); }
  // The player sees "Network Issue", which says nothing about a weak signal.
  static std::string Weak_network() { return ScriptLocalization::Get("Network Issue"); }
  static std::string Okay() { return ScriptLocalization::Get("Okay"); }
  static std::string Connect() { return ScriptLocalization::Get("Connect"); }
  static std::string Cancel() { return ScriptLocalization::Get("Cancel"); }
  static std::string GAME_CENTER() { return ScriptLocalization::Get("Game Center"); }
  static std::string Facebook_share_failed() { return ScriptLocalization::Get("Facebook Share Failed"); }
  static std::string There_was_an_error_Please_try_again() { return ScriptLocalization::Get("There was an error. Please try again."); }
  static std::string Tweet_Failed() { return ScriptLocalization::Get("Tweet Failed"); }
  static std::string You_need_to_have_Email_configured_on_your_device_to_Share() { return ScriptLocalization::Get("You need to have Email configured on your device to Share!"); }
  static std::string SMS_not_available() { return ScriptLocalization::Get("SMS not available"); }
  static std::string You_need_to_have_SMS_available_on_your_device_to_Share() { return ScriptLocalization::Get("You need to have SMS available on your device to Share"); }
  static std::string Login() { return ScriptLocalization::Get("Login"); }
  static std::string Error() { return ScriptLocalization::Get("Error"); }
  static std::string Logged_In() { return ScriptLocalization::Get("Logged In"); }
  // "GooglePlay" is one word in this key, unlike in Google_Play and CONNECTING_MESSAGE.
  static std::string Login_to_Google_play() { return ScriptLocalization::Get("Login to GooglePlay"); }
  // {0} is the user's name, so the result has to go through GetFormattedString; shown directly,
  // the braces would appear on screen.
  static std::string Hey_user_welcome_back() { return ScriptLocalization::Get("Hey {0}, welcome back!"); }
  static std::string Continue() { return ScriptLocalization::Get("Continue"); }
  static std::string You_have_logged_out() { return ScriptLocalization::Get("You have logged out!"); }
  static std::string Login_Failed() { return ScriptLocalization::Get("Login failed!"); }
  static std::string Player_doesnot_exist() { return ScriptLocalization::Get("{0} does not exist!"); }
  static std::string Could_not_find_player_please_try_gain() { return ScriptLocalization::Get("Could not find player! Please try again."); }
  static std::string Free() { return ScriptLocalization::Get("FREE"); }
  static std::string Done() { return ScriptLocalization::Get("Done"); }
  static std::string View() { return ScriptLocalization::Get("View"); }
  // The argument goes in as given: "Coins" yields "INSUFFICIENT Coins", so a title all in capitals
  // needs the name passed in capitals.
  static std::string INSUFFICIENT_CURR_TITLE_FORMAT() { return ScriptLocalization::Get("INSUFFICIENT {0}"); }
  // Here {0} is the currency, not an amount; {1} is what is offered and {2} its price. "Coins",
  // 100 and "$1" give "You have insufficient Coins." and then "Buy 100 for $1?".
  static std::string INSUFFICIENT_CURR_MESSAGE_FORMAT() { return ScriptLocalization::Get("You have insufficient {0}.\nBuy {1} for {2}?"); }
  // Two pairs of amount and currency, first what is required, then what would be used in its
  // place: 20, "Coins", 2, "Diamonds" give "You require 20 Coins. Use 2 Diamonds instead?".
  static std::string CURR1_FOR_CURR2_MESSAGE_FORMAT() { return ScriptLocalization::Get("You require {0} {1}. Use {2} {3} instead?"); }
  static std::string PURCHASING_PLEASE_WAIT() { return ScriptLocalization::Get("Purchasing. Please wait..."); }
  static std::string ALERT() { return ScriptLocalization::Get("ALERT"); }
  // Tells the player that no charge was made, so it fits only failures where that is known.
  static std::string PURCHASE_FAILED_MESSAGE() {
    return ScriptLocalization::Get(
        "There was an error completing your transaction. You have not been charged. Please try again later.");
  }
  // Makes no statement about a charge, unlike the text above, so the two are not interchangeable.
  static std::string INAPP_PURCHASE_FAILED_MESSAGE() {
    return ScriptLocalization::Get("Unable to complete purchase at this time. Please try again.");
  }
  // The amount comes first and the currency second, the reverse of
  // INSUFFICIENT_CURR_MESSAGE_FORMAT. Because the placeholders are numbered, a translation may put
  // {1} before {0} without any change to the callers.
  static std::string YOU_NEED_CURRENCY_FORMAT() { return ScriptLocalization::Get("You need {0} {1}"); }
  static std::string NOT_CONNECTED() { return ScriptLocalization::Get("Not connected"); }
  static std::string TRY_AGAIN() { return ScriptLocalization::Get("Try Again"); }
  static std::string Incorrect_Ph_Number() { return ScriptLocalization::Get("Phone number is incorrect. Please re-enter"); }
};

}  // namespace vintor
