#pragma once
// Small text formatting, the validators of what users type (names, e-mail addresses, phone
// numbers) and the search test of the list filters. No state; any thread.
//
// The validators keep the meaning of the patterns the backend and the other clients use:
// letters and digits are ASCII only, white space is any Unicode white space, and a rule that
// holds for "the whole text" also accepts one line break ending it (as a "$" anchor does).
// They are written as plain scans, so no input can make them slow. A search term is always
// plain text, never a pattern.
//
//   if (!Util::IsPlayerNameValid(typed)) showError(GameMessages::UNAME_SHORT());
//   std::string phone = Util::GetStrippedPhoneNumber("+91 (98) 765-43210");   // "+919876543210"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ToText.h"

namespace vintor::Util {

// Texts of fewer than two characters upper-cased whole; longer ones with the first
// character upper-cased and the rest as they are.
std::string ToTitleCase(std::string_view text);
// Lower-cased, then every word's first letter upper-cased (the en-US rules).
std::string ToTitleCaseMultipleWords(std::string_view text);

// Every "{0}" replaced by the first value, then every "{1}" by the second, up to "{4}";
// placeholders without a value stay.
std::string GetFormattedLocalisedString(std::string_view text, const std::vector<std::string>& values);
template <class... Values>
  requires(sizeof...(Values) <= 5)
std::string GetFormattedLocalisedString(std::string_view text, const Values&... values) {
  return GetFormattedLocalisedString(text, std::vector<std::string>{ToText(values)...});
}

// Two texts in the UI's colour markup, the second after a grey bar; without a second text
// only the first. The texts are put in as they are: escape other players' texts first.
std::string GetStringSeparatedByPipeSymbol(std::string_view first, std::string_view second);

// Of the social graph's online status number (Offline 0, Lobby 1, InGame 2, Online 3):
// "BUSY" in a lobby or a game, "ONLINE" online, "OFFLINE" for every other value.
std::string GetDisplayMessageForOnlineStatus(std::int32_t status);

// Contains an address anywhere: something@label.label, the local part from the letters,
// digits and ! # $ % & ' * + / = ? ^ _ ` { | } ~ - (dots between them), the labels from
// letters, digits and inner hyphens.
bool IsEmailValid(std::string_view text);
// One or more of: letters, digits, white space and ( ) : ; $ @ ! % * ? & # ^ - _ .
bool IsNameValid(std::string_view text);
// A letter, then letters, digits, "_" and ".".
bool IsPlayerNameValid(std::string_view text);
// Exactly ten digits; or, from the start, any number of "+" and then at least ten digits,
// whatever follows.
bool IsContactNumberValid(std::string_view text);
// Exactly `length` digits.
bool IsMobileNumberValid(std::string_view text, std::int32_t length);
// One or more digits.
bool IsNumberValid(std::string_view text);
// Without the white space (as the validators know it) at either end.
std::string Trim(std::string_view text);
// Without white space, "-", "(" and ")".
std::string GetStrippedPhoneNumber(std::string_view text);
// Without "-", "(" and ")"; white space stays.
std::string StripNumberForSearch(std::string_view text);
// Whether the term occurs in the text, ignoring case. The term is plain text: "(" or "*"
// typed into a search box are looked for as such.
bool ContainsTerm(std::string_view text, std::string_view term);

}  // namespace vintor::Util
