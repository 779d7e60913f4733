/*
 * Tests native ads on the primary network, from the content in the settings to the views
 * registered for it. The fixture's watch() records outcomes in seen and keeps delivered ads in
 * received, so that they can be examined after the report. A load is followed by two frames,
 * because a report made during one frame reaches its handlers in the next.
 */
#include <gtest/gtest.h>

#include "adnet_fixture.h"
#include "engine/adnet/native_ad.h"

namespace curb::adnet {
namespace {

class NativeTest : public AdnetTest {
 protected:
  std::vector<std::shared_ptr<NativeAd>> received;
  void watch(AdLoader& loader) {
    loader.on_loaded.add([this](const std::shared_ptr<NativeAd>& ad) {
      seen.add("loaded");
      received.push_back(ad);
    });
    loader.on_failed_to_load.add(seen.note_text("failed"));
  }
};

TEST_F(NativeTest, EachLoaderDeliversTheNextAdOfTheSettings) {
  NativeAdContent second{"Night Market",     "", "", "Every stall in town.", {"icon-2", 64, 64},
                         {"choices", 40, 15}};
  // Appended behind the entry the settings already hold, so the first loader gets "Curbstone
  // Racing" and the second gets this one.
  settings.primary.native_ads.push_back(second);
  start();
  AdLoader first_loader(primary(), "native-unit");
  AdLoader second_loader(primary(), "native-unit");
  watch(first_loader);
  watch(second_loader);
  first_loader.load(request());
  second_loader.load(request());
  rt.run_frames(2);

  ASSERT_EQ(received.size(), 2u);
  const NativeAd& a = *received[0];
  EXPECT_EQ(a.headline(), "Curbstone Racing");
  EXPECT_EQ(a.advertiser(), "Curbstone Studio");
  EXPECT_EQ(a.icon(), (AdPicture{"native-icon", 128, 128}));
  const NativeAd& b = *received[1];
  EXPECT_EQ(b.headline(), "Night Market");
  EXPECT_EQ(b.advertiser(), "") << "the advertiser left it out";
  EXPECT_EQ(b.store(), "");
  EXPECT_EQ(b.body(), "Every stall in town.");
  EXPECT_EQ(b.ad_choices_logo(), (AdPicture{"choices", 40, 15}));
  // The loaders share a unit name, yet the ads they deliver have ids of their own.
  EXPECT_NE(a.id(), b.id());
  for (std::thread::id t : seen.threads) EXPECT_EQ(t, main_thread);
}

TEST_F(NativeTest, FailedLoadReportsItsMessage) {
  settings.primary.fill_rate = 0;
  start();
  AdLoader loader(primary(), "native-unit");
  watch(loader);
  loader.load(request());
  rt.run_frames(2);
  EXPECT_EQ(seen.reports, std::vector<std::string>{"failed: No fill"});
  EXPECT_TRUE(received.empty());
}

TEST_F(NativeTest, RegisteredViewsAreKeptAndLogged) {
  start();
  AdLoader loader(primary(), "native-unit");
  watch(loader);
  loader.load(request());
  rt.run_frames(2);
  ASSERT_EQ(received.size(), 1u);
  NativeAd& ad = *received[0];
  SceneObject& panel = rt.create_object("Panel");
  SceneObject& icon = rt.create_object("Icon", &panel);
  SceneObject& headline = rt.create_object("Headline", &panel);
  ad.register_view(NativeView::icon, icon);
  ad.register_view(NativeView::headline, headline);

  EXPECT_EQ(ad.registered(NativeView::icon).get_if(), &icon);
  EXPECT_EQ(ad.registered(NativeView::headline).get_if(), &headline);
  EXPECT_FALSE(ad.registered(NativeView::body));
  // The ad's number is taken from id(), so the check does not depend on how numbers are handed
  // out.
  const std::string prefix = "primary: native-ad#" + std::to_string(ad.id()) + " register ";
  EXPECT_TRUE(logged(prefix + "icon /Panel/Icon"));
  EXPECT_TRUE(logged(prefix + "headline /Panel/Headline"));

  // A registration does not keep its scene object alive; the frame run after destroy() comes
  // before the check.
  rt.destroy(icon);
  rt.run_frame();
  EXPECT_FALSE(ad.registered(NativeView::icon)) << "a destroyed object is no longer registered";
}

TEST_F(NativeTest, ADroppedLoaderReportsNothing) {
  start();
  auto loader = std::make_unique<AdLoader>(primary(), "native-unit");
  watch(*loader);
  loader->load(request());
  // The loader goes before a frame has run, so its load is still pending. Three frames are one
  // more than a report needs to arrive.
  loader.reset();
  rt.run_frames(3);
  EXPECT_TRUE(seen.reports.empty());
}

}  // namespace
}  // namespace curb::adnet
