/*
 * Turns an ad loader's reports into events, and tells the network which scene objects stand for
 * the parts of a native ad. A loaded report becomes a new NativeAd holding the report's content
 * and only a weak link to the network side, so the game may keep it longer.
 */
#include "engine/adnet/native_ad.h"

namespace curb::adnet {

const char* native_view_name(NativeView view) {
  switch (view) {
    case NativeView::icon:
      return "icon";
    case NativeView::ad_choices_logo:
      return "ad choices logo";
    case NativeView::headline:
      return "headline";
    case NativeView::body:
      return "body";
  }
  return "?";
}

void NativeAd::register_view(NativeView view, SceneObject& object) {
  // The enum value is the index, so a fifth NativeView would need a larger views_. Registering a
  // view again replaces its object.
  views_[static_cast<std::size_t>(view)] = Ref<SceneObject>(object);
  if (auto live = ads_.lock())
    live->network().register_native_view(id_, native_view_name(view), object.path());
}

Ref<SceneObject> NativeAd::registered(NativeView view) const {
  return views_[static_cast<std::size_t>(view)];
}

AdLoader::AdLoader(PrimaryAds& ads, const std::string& ad_unit_id)
    : AdHandle(ads, ads.network().create_native_loader(ad_unit_id)) {}

void AdLoader::receive(Runtime& runtime, const PrimaryReport& report) {
  const char* hook = report_hook(report.kind);
  switch (report.kind) {
    case PrimaryReportKind::loaded:
      return on_loaded.raise(runtime, hook,
                             std::make_shared<NativeAd>(ads(), report.native_ad, report.native));
    case PrimaryReportKind::failed_to_load:
      return on_failed_to_load.raise(runtime, hook, report.message);
    default:
      return;  // not a report of ad loaders
  }
}

}  // namespace curb::adnet
