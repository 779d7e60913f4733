#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/adnet/primary_network.h"
#include "engine/core/runtime.h"

namespace curb::adnet {

class AdHandle;

// The primary network as the game sees it, on the main thread. Its reports,
// which the network delivers on its worker thread, are handed over through
// Runtime::post_to_main and reach the handle of their ad at the start of the
// next frame; a handle destroyed or dropped meanwhile gets nothing. The
// runtime must outlive the network.
class PrimaryAds : public std::enable_shared_from_this<PrimaryAds> {
 public:
  static std::shared_ptr<PrimaryAds> create(Runtime& runtime, PrimaryNetwork& network);
  PrimaryAds(const PrimaryAds&) = delete;
  PrimaryAds& operator=(const PrimaryAds&) = delete;

  void set_pause_in_background(bool pause) { network_.set_pause_in_background(pause); }
  void start(const std::string& app_id) { network_.start(app_id); }

  PrimaryNetwork& network() { return network_; }

 private:
  friend class AdHandle;

  PrimaryAds(Runtime& runtime, PrimaryNetwork& network) : runtime_(runtime), network_(network) {}
  void deliver(const PrimaryReport& report);

  Runtime& runtime_;
  PrimaryNetwork& network_;
  // Main thread only: the live handle of each ad.
  std::unordered_map<AdId, AdHandle*> handles_;
};

// What the game holds for one ad of the primary network. Its report handlers
// are attached to it and go away with it: once it is destroyed or dropped (its
// destructor), no report of its ad reaches them. Main thread only. Operations on
// a destroyed handle, or once the networks are gone, do nothing.
class AdHandle {
 public:
  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;
  // Drops the ad without destroying it.
  virtual ~AdHandle();

  AdId id() const { return id_; }

 protected:
  AdHandle(PrimaryAds& ads, AdId id);
  // The operations every kind shares; each kind makes public those it has.
  void load(const AdRequest& request);
  void show();
  bool is_loaded() const;
  // nullptr once destroyed or once the networks are gone.
  PrimaryNetwork* network() const;
  std::shared_ptr<PrimaryAds> ads() const;
  void destroy_ad();

 private:
  friend class PrimaryAds;
  virtual void receive(Runtime& runtime, const PrimaryReport& report) = 0;
  void detach(PrimaryAds& ads);

  std::weak_ptr<PrimaryAds> ads_;
  AdId id_;
  bool destroyed_ = false;
};

}  // namespace curb::adnet
