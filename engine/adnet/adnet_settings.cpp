/*
 * Turns the "adnet" JSON object into AdnetSettings, starting from the structs' defaults and
 * overwriting a field where its key is present. Each object is wrapped in a Reader, which first
 * refuses keys it does not know and then checks type and range as values are read. The path grows
 * along with the nesting, so an error names the exact place. The first problem throws
 * SettingsError, and no partly filled settings are returned.
 */
#include "engine/adnet/adnet_settings.h"

#include <initializer_list>
#include <string_view>

namespace curb::adnet {
namespace {

using nlohmann::json;

// Reads one JSON object, key by key, into a struct's fields.
class Reader {
 public:
  Reader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    // The check uses path_, as the parameter has already been moved from.
    if (!object_.is_object()) fail(path_, "expected an object");
  }

  // Refuses a misspelled key, which would otherwise leave its field at the default without a word.
  void known(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : object_.items()) {
      bool found = false;
      for (std::string_view k : keys) found = found || k == key;
      if (!found) fail(at(key), "unknown key");
    }
  }

  void seconds(const char* key, double& out) const {
    number(key, out, 0, 1e6, "expected seconds from 0 to 1000000");
  }
  void rate(const char* key, double& out) const {
    number(key, out, 0, 1, "expected a number from 0 to 1");
  }

  // An absent key leaves `out` as it was, which is how defaults survive. Both bounds are allowed:
  // a rate of 0 or 1 passes, 1.01 fails.
  void number(const char* key, double& out, double min, double max, const char* expected) const {
    if (!object_.contains(key)) return;
    const json& v = object_[key];
    // is_number() has to come first, as get<double>() throws the JSON library's own error on a
    // text, without the path.
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) fail(at(key), expected);
    out = v.get<double>();
  }

  void text(const char* key, std::string& out) const {
    if (!object_.contains(key)) return;
    if (!object_[key].is_string()) fail(at(key), "expected a text");
    out = object_[key].get<std::string>();
  }

  void flag(const char* key, bool& out) const {
    if (!object_.contains(key)) return;
    if (!object_[key].is_boolean()) fail(at(key), "expected true or false");
    out = object_[key].get<bool>();
  }

  void count(const char* key, std::uint64_t& out) const {
    if (!object_.contains(key)) return;
    // In parsed JSON 5 passes, while -5 and 5.0 are refused: one is signed, the other floating
    // point.
    if (!object_[key].is_number_unsigned()) fail(at(key), "expected a whole number of 0 or more");
    out = object_[key].get<std::uint64_t>();
  }

  bool has(const char* key) const { return object_.contains(key); }
  // Call has() first: the library does not allow a const lookup of a missing key.
  const json& operator[](const char* key) const { return object_[key]; }
  std::string at(std::string_view key) const { return path_ + "." + std::string(key); }

  [[noreturn]] static void fail(const std::string& path, const std::string& expected) {
    // A bad rate reads "adnet.primary.fill_rate: expected a number from 0 to 1".
    throw SettingsError(path + ": " + expected);
  }

 private:
  // Held by reference, so the JSON must outlive the Reader.
  const json& object_;
  std::string path_;
};

AdPicture read_picture(const json& value, const std::string& path) {
  Reader r(value, path);
  r.known({"name", "width", "height"});
  AdPicture picture;
  // A size left out stays 0, though a written 0 is refused by the minimum of 1. Fractions are cut
  // off by the cast: 64.5 becomes 64.
  double width = 0;
  double height = 0;
  r.text("name", picture.name);
  r.number("width", width, 1, 4096, "expected a size in pixels from 1 to 4096");
  r.number("height", height, 1, 4096, "expected a size in pixels from 1 to 4096");
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return picture;
}

NativeAdContent read_native_ad(const json& value, const std::string& path) {
  Reader r(value, path);
  r.known({"headline", "advertiser", "store", "body", "icon", "ad_choices_logo"});
  NativeAdContent ad;
  r.text("headline", ad.headline);
  r.text("advertiser", ad.advertiser);
  r.text("store", ad.store);
  r.text("body", ad.body);
  if (r.has("icon")) ad.icon = read_picture(r["icon"], r.at("icon"));
  if (r.has("ad_choices_logo")) {
    ad.ad_choices_logo = read_picture(r["ad_choices_logo"], r.at("ad_choices_logo"));
  }
  return ad;
}

HouseAd read_house_ad(const json& value, const std::string& path) {
  Reader r(value, path);
  r.known({"title", "line", "banner", "full_screen"});
  HouseAd ad;
  r.text("title", ad.title);
  r.text("line", ad.line);
  r.text("banner", ad.banner);
  r.text("full_screen", ad.full_screen);
  return ad;
}

PrimarySettings read_primary(const json& value, const std::string& path) {
  Reader r(value, path);
  // A new setting needs its key here as well as a read below: left out here it is refused, left
  // out below it is accepted and ignored.
  r.known({"load_seconds", "failure_rate", "failure_message", "fill_rate", "no_fill_message",
           "show_seconds", "show_failure_rate", "show_failure_message", "reward_granted",
           "reward_seconds", "reward_type", "reward_amount", "native_ads"});
  PrimarySettings p;
  r.seconds("load_seconds", p.load_seconds);
  r.rate("failure_rate", p.failure_rate);
  r.text("failure_message", p.failure_message);
  r.rate("fill_rate", p.fill_rate);
  r.text("no_fill_message", p.no_fill_message);
  r.seconds("show_seconds", p.show_seconds);
  r.rate("show_failure_rate", p.show_failure_rate);
  r.text("show_failure_message", p.show_failure_message);
  r.flag("reward_granted", p.reward_granted);
  r.seconds("reward_seconds", p.reward_seconds);
  r.text("reward_type", p.reward.type);
  r.number("reward_amount", p.reward.amount, 0, 1e9, "expected a number from 0 to 1000000000");
  if (r.has("native_ads")) {
    const json& list = r["native_ads"];
    if (!list.is_array() || list.empty())
      Reader::fail(r.at("native_ads"), "expected a list of ads");
    // The configured list replaces the default ads rather than adding to them. Entries are named
    // by index from 0, as in "adnet.primary.native_ads[0]".
    p.native_ads.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      p.native_ads.push_back(
          read_native_ad(list[i], r.at("native_ads") + "[" + std::to_string(i) + "]"));
    }
  }
  return p;
}

SecondarySettings read_secondary(const json& value, const std::string& path) {
  Reader r(value, path);
  // Kept in step with the reads below, as for the primary network.
  r.known({"app_id", "app_signature", "start_seconds", "load_seconds", "fill_rate", "load_error",
           "show_seconds", "click_record_error"});
  SecondarySettings s;
  r.text("app_id", s.app_id);
  r.text("app_signature", s.app_signature);
  r.seconds("start_seconds", s.start_seconds);
  r.seconds("load_seconds", s.load_seconds);
  r.rate("fill_rate", s.fill_rate);
  r.text("load_error", s.load_error);
  r.seconds("show_seconds", s.show_seconds);
  r.text("click_record_error", s.click_record_error);
  return s;
}

}  // namespace

AdnetSettings AdnetSettings::from_json(const nlohmann::json& section) {
  Reader r(section, "adnet");
  r.known({"seed", "house_ads", "primary", "secondary"});
  AdnetSettings settings;
  r.count("seed", settings.seed);
  if (r.has("house_ads")) {
    const json& list = r["house_ads"];
    // An empty list is refused because AdNetworks::shown() picks a house ad modulo the list's
    // size.
    if (!list.is_array() || list.empty()) Reader::fail(r.at("house_ads"), "expected a list of ads");
    settings.house_ads.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      settings.house_ads.push_back(
          read_house_ad(list[i], r.at("house_ads") + "[" + std::to_string(i) + "]"));
    }
  }
  // A missing section is read as an empty object, so it passes through the same code and keeps its
  // defaults. The temporary object lives until the call returns, long enough for the Reader that
  // refers to it.
  settings.primary =
      read_primary(r.has("primary") ? r["primary"] : json::object(), r.at("primary"));
  settings.secondary =
      read_secondary(r.has("secondary") ? r["secondary"] : json::object(), r.at("secondary"));
  return settings;
}

}  // namespace curb::adnet
