/*
 * Resolves a parameter name by looking it up in a table of small functions and running the one
 * found. The table is built once, but its functions read the trackers at each call, so the values
 * are current. Some resolvers use the caller's product, others ignore it and read the platform's
 * own counters, and a few read attribution or test data that belongs to no product.
 * GetParameterDict repeats the single lookup for a list of names.
 */
#include "shell/analytics/EventParameterMapping.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_map>

#include "base/util/QBConstants.h"
#include "shell/analytics/AdjustManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/catalogue/ABTestManager.h"

namespace quenbrook {

using vintor::JsonValue;

namespace {

using Resolver = std::function<JsonValue(AnalyticsParameterTracking&, const std::string& product)>;

// The attribution value in lower case; null when it is unset or empty.
JsonValue Lowered(const std::optional<std::string>& text) {
  // Unset and empty both become null, so a receiver sees one form of "not known"; "Organic"
  // becomes "organic".
  if (!text || text->empty()) return nullptr;
  std::string lowered = *text;
  // std::tolower is undefined for negative values other than EOF, and a plain char may be negative
  // for bytes above 127, hence the cast to unsigned char first.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// Unlike Lowered, this keeps the letter case and passes an empty string on as an empty string;
// just an unset value becomes null.
JsonValue Held(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

const std::unordered_map<std::string, Resolver>& Table() {
  using T = AnalyticsParameterTracking;
  // Read by the table's builder on the first call. The resolvers outlive this local, so ofPlatform
  // copies it into each closure instead of holding a reference.
  const std::string platform = QBConstants::PlatformAppName;
  // A function-local static runs its initialiser once, on the first lookup. A new name has to be
  // added inside this builder, since the finished map is const.
  static const std::unordered_map<std::string, Resolver> table = [&] {
    std::unordered_map<std::string, Resolver> t;
    // The reader is captured by value because the stored function is called long after this helper
    // has gone. Assigning through t[name] means a name registered twice keeps the later resolver.
    auto perProduct = [&](const char* name, auto read) {
      t[name] = [read](T& tracking, const std::string& product) { return JsonValue(read(tracking, product)); };
    };
    // The product argument is dropped: asking for "jollivo_age" on behalf of a game still gives
    // the platform's value, while "age" gives the game's.
    auto ofPlatform = [&](const char* name, auto read) {
      t[name] = [read, platform](T& tracking, const std::string&) { return JsonValue(read(tracking, platform)); };
    };
    perProduct("age", [](T& k, const std::string& p) { return k.getPlayerAge(p); });
    perProduct("total_sess", [](T& k, const std::string& p) { return k.getTotalSessions(p); });
    perProduct("days_played", [](T& k, const std::string& p) { return k.getDaysPlayed(p); });
    perProduct("total_time", [](T& k, const std::string& p) { return k.getTotalTime(p); });
    perProduct("time_in_session", [](T& k, const std::string& p) { return k.getTimeInSession(p); });
    perProduct("total_rounds", [](T& k, const std::string& p) { return k.getTotalRounds(p); });
    // The trailing blank is the name the shipped documents use.
    perProduct("rounds_in_session ", [](T& k, const std::string& p) { return k.getTotalRoundsInSess(p); });
    perProduct("total_lk_7d_sess", [](T& k, const std::string& p) { return k.getTotal_lk_7d_sess(p); });
    perProduct("last_session_date",
               [](T& k, const std::string& p) { return EventParameterMapping::GetDateAsString(k.getLastSessDate(p)); });
    perProduct("iap_sales", [](T& k, const std::string& p) { return k.getIAPSales(p); });
    perProduct("iap_ltv", [](T& k, const std::string& p) { return k.getIAPLTV(p); });
    perProduct("inter_ad_views", [](T& k, const std::string& p) { return k.getInterAdViews(p); });
    perProduct("incent_ad_views", [](T& k, const std::string& p) { return k.getIncentAdViews(p); });
    perProduct("offer_dones", [](T& k, const std::string& p) { return k.getOffersDone(p); });
    perProduct("app_code", [](T&, const std::string& p) {
      return analytics::GameAnalyticsEventListener::Instance().getAppCode(p);
    });
    // Two names for one value, both kept so that documents using either of them resolve.
    for (const char* name : {"jollivo_age", "age_lifetime"})
      ofPlatform(name, [](T& k, const std::string& p) { return k.getPlayerAge(p); });
    for (const char* name : {"jollivo_total_sess", "total_sess_lifetime"})
      ofPlatform(name, [](T& k, const std::string& p) { return k.getTotalSessions(p); });
    ofPlatform("jollivo_days_played", [](T& k, const std::string& p) { return k.getDaysPlayed(p); });
    ofPlatform("jollivo_total_time", [](T& k, const std::string& p) { return k.getTotalTime(p); });
    // Converted to a 64-bit whole number here, while "time_in_session" passes the tracker's own
    // type through.
    ofPlatform("time_in_jollivo_session",
               [](T& k, const std::string& p) { return static_cast<std::int64_t>(k.getTimeInSession(p)); });
    for (const char* name : {"jollivo_total_rounds", "total_rounds_lifetime"})
      ofPlatform(name, [](T& k, const std::string& p) { return k.getTotalRounds(p); });
    ofPlatform("jollivo_session_total_rounds", [](T& k, const std::string& p) { return k.getTotalRoundsInSess(p); });
    ofPlatform("jollivo_total_lk_7d_sess", [](T& k, const std::string& p) { return k.getTotal_lk_7d_sess(p); });
    ofPlatform("jollivo_last_session_date",
               [](T& k, const std::string& p) { return EventParameterMapping::GetDateAsString(k.getLastSessDate(p)); });
    ofPlatform("jollivo_lk_seg_age", [](T& k, const std::string& p) { return k.getSegmentAge(p); });
    ofPlatform("jollivo_lk_seg_beh", [](T& k, const std::string& p) { return k.getSegBehavioural(p); });
    // These readers take no product at all; they go through ofPlatform just to share its wrapping.
    ofPlatform("jollivo_seg_payer_status", [](T& k, const std::string&) { return k.PayerStatus(); });
    ofPlatform("jollivo_seg_monet", [](T& k, const std::string&) { return k.SegMonet(); });
    ofPlatform("jollivo_games_played", [](T& k, const std::string&) { return k.GamesPlayed(); });
    ofPlatform("jollivo_iap_sales", [](T& k, const std::string& p) { return k.getIAPSales(p); });
    ofPlatform("jollivo_iap_ltv", [](T& k, const std::string& p) { return k.getIAPLTV(p); });
    ofPlatform("jollivo_offer_dones", [](T& k, const std::string& p) { return k.getOffersDone(p); });
    ofPlatform("jollivo_inter_ad_views", [](T& k, const std::string& p) { return k.getInterAdViews(p); });
    ofPlatform("jollivo_incent_ad_views", [](T& k, const std::string& p) { return k.getIncentAdViews(p); });
    ofPlatform("jollivo_max_friends", [](T& k, const std::string& p) { return k.getJollivoMaxFriends(p); });
    ofPlatform("jollivo_max_groups", [](T& k, const std::string& p) { return k.getJollivoMaxGroups(p); });
    t["event_src"] = [](T& k, const std::string&) { return JsonValue(k.GetRegisterSource()); };
    t["sess_src"] = [](T& k, const std::string&) { return JsonValue(k.SessionSrc()); };
    t["sess_src_notif_id"] = [](T& k, const std::string&) { return Held(k.SessionSrcNotifId()); };
    t["exp_qnbk_001_var"] = [](T&, const std::string&) { return JsonValue(ABTestManager::VariantName()); };
    // The AdjustManager fields are read inside the lambda, at each lookup, so attribution that
    // arrives after the table was built is still picked up. Type and source are lowered, whereas
    // campaign and advertising id keep their case.
    t["jollivo_seg_install_type"] = [](T&, const std::string&) { return Lowered(core::AdjustManager::Instance()->InstallType); };
    t["jollivo_seg_install_src"] = [](T&, const std::string&) { return Lowered(core::AdjustManager::Instance()->InstallSource); };
    t["jollivo_seg_install_camp"] = [](T&, const std::string&) { return Held(core::AdjustManager::Instance()->InstallCampaign); };
    t["jollivo_user_ad_id"] = [](T&, const std::string&) { return Held(core::AdjustManager::Instance()->AdvertisingId); };
    return t;
  }();
  return table;
}

}  // namespace

JsonValue EventParameterMapping::GetParameterValue(const std::string& product, const std::string& parameter) {
  auto found = Table().find(parameter);
  // The match is exact, blanks and case included: "rounds_in_session" without its trailing blank
  // is unknown and gives null.
  if (found == Table().end()) return nullptr;
  return found->second(AnalyticsParameterTracking::Instance(), product);
}

vintor::JsonObjectPtr EventParameterMapping::GetParameterDict(const std::string& product,
                                                              const std::vector<std::string>& names) {
  auto values = vintor::JsonObject::make();
  // An unknown name is still set, with null, so a caller finds a key for each name it asked for.
  for (const auto& name : names) values->set(name, GetParameterValue(product, name));
  return values;
}

std::string EventParameterMapping::GetDateAsString(const vintor::DateTime& date) {
  // Four-digit years give 19 characters plus the terminator, well within 32, and snprintf would
  // cut anything longer. Fields are padded with zeros, so month 3 is written "03". No zone is
  // appended.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

}  // namespace quenbrook
