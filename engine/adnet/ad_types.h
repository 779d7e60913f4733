#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace curb::adnet {

// A primary-network ad, as the network numbers it: unique for the network's life.
using AdId = std::uint64_t;

enum class AdKind { banner, interstitial, rewarded, native };
const char* kind_name(AdKind kind);

struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize banner() { return {320, 50}; }
  static constexpr AdSize medium_rectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

// Where a banner-kind view sits on the screen. The values are the game's
// anchor codes.
enum class AdPosition {
  top = 0,
  bottom = 1,
  top_left = 2,
  top_right = 3,
  bottom_left = 4,
  bottom_right = 5,
  center = 6,
};
// A Fault for a code outside 0..6.
AdPosition position_from_code(int code);
const char* position_name(AdPosition position);

// One ad request; a fresh one is built for every load.
class AdRequest {
 public:
  class Builder {
   public:
    Builder& add_test_device(std::string device_id);
    AdRequest build() const { return AdRequest(test_devices_); }

   private:
    std::vector<std::string> test_devices_;
  };

  const std::vector<std::string>& test_devices() const { return test_devices_; }

 private:
  explicit AdRequest(std::vector<std::string> test_devices)
      : test_devices_(std::move(test_devices)) {}
  std::vector<std::string> test_devices_;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A picture an ad hands over, named as the game's pictures are.
struct AdPicture {
  std::string name;
  int width = 0;
  int height = 0;
  bool operator==(const AdPicture&) const = default;
};

// What a native ad shows; empty texts are texts the advertiser left out.
struct NativeAdContent {
  std::string headline;
  std::string advertiser;
  std::string store;
  std::string body;
  AdPicture icon;
  AdPicture ad_choices_logo;
};

// One of the studio's own titles as the simulated networks advertise it: a
// banner-kind view shows its picture with its title and line, a full-screen ad
// its full-screen picture under them. The pictures are named as the game's are.
struct HouseAd {
  std::string title;
  std::string line;
  std::string banner;       // for views much wider than tall
  std::string full_screen;  // for full-screen ads and the medium rectangle
  bool operator==(const HouseAd&) const = default;
};

}  // namespace curb::adnet
