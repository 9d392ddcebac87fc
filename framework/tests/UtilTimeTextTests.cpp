/*
 * Pins down the time, text and validation helpers of Util, together with CompositeFormat. The time
 * tests run on a fixture whose manual clock stands still until a test moves it, so exact strings
 * and timestamps can be expected. The text and validator tests need no such state. Many cases sit
 * in tables of input and expected result, and the loops stream the input into the failure message
 * to show which row broke.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/tests/foundation_support.h"
#include "framework/CompositeFormat.h"
#include "framework/Errors.h"
#include "framework/UtilText.h"
#include "framework/UtilTime.h"

namespace vintor {
namespace {

using namespace std::chrono_literals;

class Times : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so a clock moved or a zone set in one
  // test does not carry over to the next.
  engine::testing::ManualClockScope clock;  // 2024-01-01 00:00:00 UTC, zone UTC
  std::int64_t now() const { return clock.manual.utcMillis() / 1000; }
};

// GetTimerString takes the absolute end time in Unix seconds, not a duration, which is why each
// case is added to now(). Hours appear only from 3600 seconds up, and an end time already past
// reads as "00:00".
TEST_F(Times, CountdownTextsOfTheTimeLeft) {
  struct Case {
    std::int64_t secondsAhead;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{59 * 60 + 59, "59:59"},
                                         {3600, "01:00:00"},
                                         {5 * 60 + 7, "05:07"},
                                         {0, "00:00"},
                                         {-1, "00:00"},
                                         {25 * 3600, "01:00:00"},  // whole days are dropped
                                         {23 * 3600 + 59 * 60 + 59, "23:59:59"}})
    EXPECT_EQ(Util::GetTimerString(now() + c.secondsAhead), c.text) << c.secondsAhead;
}

TEST_F(Times, DurationsSplitIntoTheirComponents) {
  struct Case {
    std::int64_t seconds;
    std::int32_t days, hours, minutes, rest;
  };
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. A negative duration gives four zeros.
  for (const Case& c : std::vector<Case>{{3725, 0, 1, 2, 5},
                                         {45, 0, 0, 0, 45},
                                         {90061, 1, 1, 1, 1},
                                         {60, 0, 0, 1, 0},
                                         {-5, 0, 0, 0, 0}}) {
    // The outputs start at 9 so that an expected zero has to be written by the call; leaving them
    // untouched for -5 would fail.
    std::int32_t d = 9, h = 9, m = 9, s = 9;
    Util::GetTimeComponents(c.seconds, d, h, m, s);
    EXPECT_EQ(std::vector<std::int32_t>({d, h, m, s}), std::vector<std::int32_t>({c.days, c.hours, c.minutes, c.rest}))
        << c.seconds;
  }
  std::int32_t d, h, m, s;
  // Unlike GetTimeComponents, this one keeps the sign, and each component carries it.
  Util::GetFormattedTime(-(90061s), d, h, m, s);
  EXPECT_EQ(std::vector<std::int32_t>({d, h, m, s}), std::vector<std::int32_t>({-1, -1, -1, -1}));

  // Every unit shown is followed by a space, the last one included. Units that are zero are
  // skipped, so a day and five minutes has no hour part, and a zero or negative duration gives an
  // empty text.
  EXPECT_EQ(Util::GetTimeDurationString(59s), "59s ");
  EXPECT_EQ(Util::GetTimeDurationString(1h), "1h ");
  EXPECT_EQ(Util::GetTimeDurationString(24h + 5min), "1d 5m ");
  EXPECT_EQ(Util::GetTimeDurationString(0s), "");
  EXPECT_EQ(Util::GetTimeDurationString(-(24h + 5min)), "");
}

TEST_F(Times, UnixTimesAndTheLocalZone) {
  EXPECT_EQ(Util::CurrentUTCTimestamp(), 1'704'067'200);
  // 1999 ms is one whole second and a remainder, so the timestamp grows by 1, not 2.
  clock.manual.advanceMillis(1'999);
  EXPECT_EQ(Util::CurrentUTCTimestamp(), 1'704'067'201);  // fractions dropped

  DateTime epoch = Util::FromUnixTimestamp(0);
  EXPECT_EQ(epoch, DateTime::FromParts(1970, 1, 1, 0, 0, 0));
  EXPECT_EQ(epoch.kind, DateTimeKind::Unspecified);
  // The first term is midnight of that day. 2000 is a leap year because it divides by 400,
  // although it is a century year.
  DateTime leap = Util::FromUnixTimestamp(951'782'400 + 3 * 3600 + 4 * 60 + 5);  // 2000-02-29 03:04:05
  EXPECT_EQ(std::vector<int>({leap.Year(), leap.Month(), leap.Day(), leap.Hour(), leap.Minute(), leap.Second()}),
            std::vector<int>({2000, 2, 29, 3, 4, 5}));
  // Negative timestamps count back from the epoch: one second before it is still in 1969.
  EXPECT_EQ(Util::FromUnixTimestamp(-1).Year(), 1969);

  EXPECT_EQ(Util::GetTimeZone(), 0);
  EXPECT_EQ(Util::ToUnixTimestamp(epoch), 0);
  struct Zone {
    std::int32_t offset;
    double hours;
  };
  // The zone is given in hours rounded to one decimal, so 5 h 45 min, or 5.75, becomes 5.8.
  for (const Zone& z : std::vector<Zone>{{5 * 3600 + 1800, 5.5}, {-(3 * 3600 + 1800), -3.5}, {5 * 3600 + 45 * 60, 5.8}}) {
    // At an offset of 19800 seconds, local midnight on 1 January 1970 comes 19800 seconds before
    // the UTC epoch, hence the negated offset below.
    clock.manual.setUtcOffsetSeconds(z.offset);
    EXPECT_EQ(Util::GetTimeZone(), z.hours);
    // A value without a kind is read as local time; one marked UTC as it stands.
    EXPECT_EQ(Util::ToUnixTimestamp(epoch), -z.offset);
    EXPECT_EQ(Util::ToUnixTimestamp({0, DateTimeKind::Utc}), 0);
  }
}

TEST(Texts, TitleCaseAndPlaceholders) {
  EXPECT_EQ(Util::ToTitleCase("a"), "A");
  EXPECT_EQ(Util::ToTitleCase(""), "");
  // Only the first letter changes; the multi-word variant below also lowers the rest of each word
  // and starts a new word after a hyphen.
  EXPECT_EQ(Util::ToTitleCase("hello wORLD"), "Hello wORLD");
  // The text is handled as UTF-8 characters: the two-byte é becomes É, which upper-casing single
  // ASCII bytes would miss.
  EXPECT_EQ(Util::ToTitleCase("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // été
  EXPECT_EQ(Util::ToTitleCaseMultipleWords("hELLO wORLD"), "Hello World");
  EXPECT_EQ(Util::ToTitleCaseMultipleWords("the quick-brown fox"), "The Quick-Brown Fox");

  // A placeholder without a matching argument stays in the text, where CompositeFormat throws.
  EXPECT_EQ(Util::GetFormattedLocalisedString("{0} and {1}, {0}; {5}", "cats", 2), "cats and 2, cats; {5}");
  EXPECT_EQ(Util::GetFormattedLocalisedString("{0}{1}{2}{3}{4}", 1, 2, 3, 4, 5), "12345");
  EXPECT_EQ(Util::GetFormattedLocalisedString("{1} stays", "x"), "{1} stays");

  // An empty second part drops the separator and the closing "[-]" as well.
  EXPECT_EQ(Util::GetStringSeparatedByPipeSymbol("Ana", ""), "[010b19]Ana");
  EXPECT_EQ(Util::GetStringSeparatedByPipeSymbol("Ana", "Level 3"), "[010b19]Ana [9FA3A8]| Level 3[-]");

  for (auto [status, text] : std::vector<std::pair<int, const char*>>{
           {0, "OFFLINE"}, {1, "BUSY"}, {2, "BUSY"}, {3, "ONLINE"}, {4, "OFFLINE"}, {-1, "OFFLINE"}})
    EXPECT_EQ(Util::GetDisplayMessageForOnlineStatus(status), text) << status;
}

TEST(Texts, CompositeFormatting) {
  EXPECT_EQ(CompositeFormat("You need {0} {1}", {"5", "Coins"}), "You need 5 Coins");
  // Doubled braces stand for literal ones. A width of 4 pads on the left and -4 on the right, and
  // the N2 format leaves the argument "7" unchanged because it is already text.
  EXPECT_EQ(CompositeFormat("{{{0}}} [{0,4}] [{0,-4}] {1:N2}", {"ab", "7"}), "{ab} [  ab] [ab  ] 7");
  // In order: an index past the single argument, an unclosed brace, a stray closing brace, an
  // index that is no number, and a comma without a width.
  for (const char* bad : {"{1}", "{0", "}", "{x}", "{0,}"})
    EXPECT_THROW(CompositeFormat(bad, {"only one"}), FormatError) << bad;
}

TEST(Validators, NamesAndEmailAddresses) {
  struct Case {
    const char* text;
    bool valid;
  };
  // A name starts with an ASCII letter; after it come letters, digits, dots or underscores.
  for (const Case& c : std::vector<Case>{{"a.b_9", true},
                                         {"Zed", true},
                                         {"Zed\n", true},  // "$" also stands before a final line break
                                         {"9lives", false},
                                         {"_under", false},
                                         {"a b", false},
                                         {"a-b", false},
                                         {"", false},
                                         {"n\xC3\xA9", false}})
    EXPECT_EQ(Util::IsPlayerNameValid(c.text), c.valid) << c.text;

  // Looser than the player name: spaces and much punctuation pass, but an apostrophe, a comma or
  // an accented letter does not.
  for (const Case& c : std::vector<Case>{{"Ana Maria (Mo)", true},
                                         {"R2-D2_x.y?!%*&#^@:;$", true},
                                         {"tab\tand\xC2\xA0nbsp", true},  // any Unicode white space
                                         {"", false},
                                         {"O'Brien", false},
                                         {"a,b", false},
                                         {"Zo\xC3\xAB", false}})
    EXPECT_EQ(Util::IsNameValid(c.text), c.valid) << c.text;

  // An address anywhere in the text is enough, as the second row shows. The domain needs a dot,
  // and its labels may not begin or end with a hyphen.
  for (const Case& c : std::vector<Case>{{"ana@example.com", true},
                                         {"write to ana.b+tag@mail.example.co.uk today", true},
                                         {"{odd}|chars`~@a-b.c9", true},
                                         {"x@y.z", true},
                                         {"ana@localhost", false},
                                         {"ana@-bad.com", false},
                                         {"ana@bad-.com", false},
                                         {"ana.@example.com", false},
                                         {"@example.com", false},
                                         {"ana@example.", false},
                                         {"", false}})
    EXPECT_EQ(Util::IsEmailValid(c.text), c.valid) << c.text;
}

TEST(Validators, PhoneNumbersAndDigits) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The check looks at the start of the text only: ten digits in a row after any leading plus
  // signs. A trailing letter is ignored, but a space after five digits breaks the run.
  for (const Case& c : std::vector<Case>{{"9876543210", true},
                                         {"+919876543210", true},
                                         {"1234567890123456", true},  // more than fourteen digits still starts well
                                         {"++98765432101x", true},
                                         {"987654321", false},
                                         {"+98765 43210", false},
                                         {"", false}})
    EXPECT_EQ(Util::IsContactNumberValid(c.text), c.valid) << c.text;

  EXPECT_TRUE(Util::IsMobileNumberValid("12345", 5));
  EXPECT_TRUE(Util::IsMobileNumberValid("12345\n", 5));
  EXPECT_FALSE(Util::IsMobileNumberValid("1234", 5));
  EXPECT_FALSE(Util::IsMobileNumberValid("1234a", 5));
  // A negative length matches nothing and does not throw.
  EXPECT_FALSE(Util::IsMobileNumberValid("1", -1));
  EXPECT_TRUE(Util::IsNumberValid("007"));
  EXPECT_FALSE(Util::IsNumberValid(""));
  EXPECT_FALSE(Util::IsNumberValid("\xD9\xA3"));  // an Arabic-Indic digit is not an ASCII one

  // The literal is split because a hex escape takes in every hex digit after it, so "\x83210"
  // would be read as one escape. The three bytes are an em space, which is stripped like the plain
  // ones.
  EXPECT_EQ(Util::GetStrippedPhoneNumber("+91 (98) 765-43\xE2\x80\x83" "210"), "+919876543210");
  EXPECT_EQ(Util::GetStrippedPhoneNumber("(022) 2345 6789"), "02223456789");
  EXPECT_EQ(Util::Trim("\t a b\xE3\x80\x80\n"), "a b");  // an ideographic space is white space too
  EXPECT_EQ(Util::Trim(" \n "), "");
  // Spaces survive here, while brackets and hyphens go.
  EXPECT_EQ(Util::StripNumberForSearch("(022) 2345-6789"), "022 23456789");
}

TEST(Validators, SearchTermsArePlainTextIgnoringCase) {
  EXPECT_TRUE(Util::ContainsTerm("Ana Maria", "MARIA"));
  EXPECT_TRUE(Util::ContainsTerm("Smith (work)", "(wo"));
  // Read as a regular expression, "a*" would match "Ana"; as plain text the asterisk has to be
  // present. In the same way "(" is an ordinary character and not a malformed pattern.
  EXPECT_FALSE(Util::ContainsTerm("Ana", "a*"));
  EXPECT_FALSE(Util::ContainsTerm("Ana", "("));
  EXPECT_TRUE(Util::ContainsTerm("Ana", ""));
  // Case is ignored beyond ASCII too: É matches é.
  EXPECT_TRUE(Util::ContainsTerm("\xC3\x89MILE", "\xC3\xA9mile"));
}

}  // namespace
}  // namespace vintor
