/*
 * Carries reports from the network's worker thread to the handle of their ad on the main thread,
 * and passes a handle's calls the other way. Handles enter themselves in handles_ when built and
 * leave it when destroyed or dropped, which is what cuts off late reports.
 */
#include "engine/adnet/primary_ads.h"

namespace curb::adnet {

std::shared_ptr<PrimaryAds> PrimaryAds::create(Runtime& runtime, PrimaryNetwork& network) {
  std::shared_ptr<PrimaryAds> ads(new PrimaryAds(runtime, network));
  // Held weakly, so the listener does not keep the object alive.
  std::weak_ptr<PrimaryAds> weak = ads;
  // On the worker thread: nothing but the hand-over happens here.
  network.set_listener([weak, &runtime](const PrimaryReport& report) {
    runtime.post_to_main([weak, report] {
      if (auto live = weak.lock()) live->deliver(report);
    });
  });
  return ads;
}

void PrimaryAds::deliver(const PrimaryReport& report) {
  auto it = handles_.find(report.ad);
  if (it == handles_.end()) return;
  // Nothing may use the iterator after this call: a handler may destroy the handle, which erases
  // its entry.
  it->second->receive(runtime_, report);
}

AdHandle::AdHandle(PrimaryAds& ads, AdId id) : ads_(ads.weak_from_this()), id_(id) {
  ads.handles_[id] = this;
}

AdHandle::~AdHandle() {
  auto live = ads();
  if (!live) return;
  live->network().release(id_);
  detach(*live);
}

std::shared_ptr<PrimaryAds> AdHandle::ads() const {
  return destroyed_ ? nullptr : ads_.lock();
}

PrimaryNetwork* AdHandle::network() const {
  auto live = ads();
  return live ? &live->network() : nullptr;
}

void AdHandle::load(const AdRequest& request) {
  if (auto* n = network()) n->load(id_, request);
}

void AdHandle::show() {
  if (auto* n = network()) n->show(id_);
}

bool AdHandle::is_loaded() const {
  auto* n = network();
  return n && n->is_loaded(id_);
}

void AdHandle::destroy_ad() {
  auto live = ads();
  if (!live) return;
  live->network().destroy(id_);
  detach(*live);
}

void AdHandle::detach(PrimaryAds& ads) {
  ads.handles_.erase(id_);
  destroyed_ = true;
}

}  // namespace curb::adnet
