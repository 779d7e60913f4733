#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/adnet/event.h"
#include "engine/adnet/primary_ads.h"
#include "engine/core/scene_object.h"

namespace curb::adnet {

// The parts of a native ad's panel that count as taps on the ad.
enum class NativeView { icon, ad_choices_logo, headline, body };
const char* native_view_name(NativeView view);

// One native ad as it was delivered: what it shows, and the scene objects
// registered as its parts. Main thread only.
class NativeAd {
 public:
  NativeAd(std::weak_ptr<PrimaryAds> ads, AdId id, NativeAdContent content)
      : ads_(std::move(ads)), id_(id), content_(std::move(content)) {}

  AdId id() const { return id_; }
  const AdPicture& icon() const { return content_.icon; }
  const std::string& headline() const { return content_.headline; }
  const std::string& advertiser() const { return content_.advertiser; }
  const std::string& store() const { return content_.store; }
  const std::string& body() const { return content_.body; }
  const AdPicture& ad_choices_logo() const { return content_.ad_choices_logo; }

  void register_view(NativeView view, SceneObject& object);
  // Empty until registered, and once the object is destroyed.
  Ref<SceneObject> registered(NativeView view) const;

 private:
  std::weak_ptr<PrimaryAds> ads_;
  AdId id_;
  NativeAdContent content_;
  std::array<Ref<SceneObject>, 4> views_;
};

// Loads native ads of one ad unit, limited to the unified native format: each
// load that fills delivers a new NativeAd. Keep the loader until its report has
// come; a dropped loader reports nothing.
class AdLoader : public AdHandle {
 public:
  AdLoader(PrimaryAds& ads, const std::string& ad_unit_id);
  using AdHandle::load;

  Event<void(const std::shared_ptr<NativeAd>& ad)> on_loaded;
  Event<void(const std::string& message)> on_failed_to_load;

 private:
  void receive(Runtime& runtime, const PrimaryReport& report) override;
};

}  // namespace curb::adnet
