/*
 * Writes the state of both ad networks as one JSON object with the parts "primary", "secondary"
 * and "shown". to_json builds the lists first, through a helper for each kind of entry, and then
 * places them in the whole. Fields that mean nothing for an entry are left out rather than written
 * empty.
 */
#include "engine/adnet/ad_status.h"

namespace curb::adnet {
namespace {

nlohmann::json size_json(AdSize size) {
  // Two numbers in braces become a JSON array, so a standard banner gives [320, 50].
  return {size.width, size.height};
}

nlohmann::json ad_json(const AdState& ad) {
  nlohmann::json j = {{"name", ad.name},
                      {"kind", kind_name(ad.kind)},
                      {"ad_unit", ad.ad_unit},
                      {"phase", ad.phase}};
  if (ad.kind == AdKind::banner) {
    j["visible"] = ad.visible;
    j["size"] = size_json(ad.size);
    j["position"] = position_name(ad.position);
  }
  return j;
}

nlohmann::json shown_json(const ShownAd& shown) {
  nlohmann::json j = {{"network", shown.network},
                      {"name", shown.name},
                      {"kind", kind_name(shown.kind)},
                      {"full_screen", shown.full_screen}};
  if (!shown.full_screen) {
    j["size"] = size_json(shown.size);
    j["position"] = position_name(shown.position);
  }
  return j;
}

}  // namespace

nlohmann::json to_json(const AdsStatus& status) {
  // Starting from an explicit array or object makes an empty list come out as [] or {} instead of
  // null.
  nlohmann::json ads = nlohmann::json::array();
  for (const AdState& ad : status.primary.ads) ads.push_back(ad_json(ad));
  nlohmann::json locations = nlohmann::json::object();
  // Locations are keyed by name, so if a name came twice the later phase would stand.
  for (const LocationState& l : status.secondary.locations) locations[l.location] = l.phase;
  nlohmann::json shown = nlohmann::json::array();
  for (const ShownAd& s : status.shown) shown.push_back(shown_json(s));
  return {{"primary",
           {{"started", status.primary.started},
            {"app_id", status.primary.app_id},
            {"pause_in_background", status.primary.pause_in_background},
            {"ads", ads}}},
          {"secondary",
           {{"initialized", status.secondary.initialized},
            {"auto_cache", status.secondary.auto_cache},
            {"consent", status.secondary.consent},
            {"locations", locations}}},
          {"shown", shown}};
}

}  // namespace curb::adnet
