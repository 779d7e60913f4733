// The monkey: for each scene of the manifest, from a fresh store and from one
// with a finished game, a random player presses everything shown, pushes the
// sticks and pedals, clicks anywhere and holds the back key, seed after seed.
// An error line, a crash, a hang or lost progress fails it. Every run is
// recorded as it goes; a run that passed has its recording removed, so what
// is left in the output folder is what went wrong, and
// `curbstone --replay FILE` plays it to the fault (with `--content DIR` when
// the run had it).
//
//   monkey [--content DIR] [--scene NAME]... [--store fresh|finished]
//          [--seeds N] [--first-seed N] [--frames N] [--out DIR]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "engine/scene/scene_manifest.h"
#include "tests/monkey/monkey_run.h"

namespace {

using namespace curb::monkey;

struct Plan {
  std::filesystem::path content = curb::app::content_dir({});
  std::vector<std::string> scenes;  // none: every scene of the manifest
  std::vector<Store> stores{Store::Fresh, Store::Finished};
  std::uint64_t first_seed = 1;
  int seeds = 20;
  int frames = 1500;
  std::filesystem::path out = ".";
};

[[noreturn]] void usage(const std::string& why) {
  std::cerr << "monkey: " << why
            << "\nusage: monkey [--content DIR] [--scene NAME]... [--store fresh|finished] "
               "[--seeds N] [--first-seed N] [--frames N] [--out DIR]\n";
  std::exit(2);
}

Plan read_plan(int argc, char** argv) {
  Plan plan;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--content") {
      plan.content = value;
    } else if (arg == "--scene") {
      plan.scenes.push_back(value);
    } else if (arg == "--store" && (value == "fresh" || value == "finished")) {
      plan.stores = {value == "fresh" ? Store::Fresh : Store::Finished};
    } else if (arg == "--seeds") {
      plan.seeds = std::stoi(value);
    } else if (arg == "--first-seed") {
      plan.first_seed = std::stoull(value);
    } else if (arg == "--frames") {
      plan.frames = std::stoi(value);
    } else if (arg == "--out") {
      plan.out = value;
    } else {
      usage("unknown argument " + arg);
    }
  }
  if (plan.scenes.empty()) {
    const curb::SceneManifest manifest = curb::SceneManifest::read(plan.content);
    for (const auto& entry : manifest.entries()) plan.scenes.push_back(entry.name);
  }
  return plan;
}

std::string file_name(const Job& job) {
  std::string name = "monkey-" + job.scene +
                     (job.store == Store::Fresh ? "-fresh-" : "-finished-") +
                     std::to_string(job.seed) + ".jsonl";
  for (char& c : name) {
    if (c == ' ' || c == '/') c = '_';
  }
  return name;
}

// A run whose frames stop coming for this long has hung: the recording made so
// far is left, and the monkey stops there.
constexpr auto kHang = std::chrono::seconds(60);

void watch(const std::atomic<std::int64_t>& frames, const std::atomic<bool>& done,
           const std::filesystem::path& current) {
  std::int64_t seen = -1;
  auto since = std::chrono::steady_clock::now();
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto now = std::chrono::steady_clock::now();
    if (frames != seen) {
      seen = frames;
      since = now;
    } else if (now - since > kHang) {
      std::cout << "FAIL hang: no frame for a minute, after frame " << seen
                << "; replay: curbstone --replay " << current.string() << std::endl;
      std::_Exit(1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Plan plan = read_plan(argc, argv);
  std::filesystem::create_directories(plan.out);
  std::atomic<std::int64_t> frames{0};
  std::atomic<bool> done{false};
  std::filesystem::path current;
  int runs = 0;
  int failed = 0;
  for (const std::string& scene : plan.scenes) {
    for (const Store store : plan.stores) {
      for (int s = 0; s < plan.seeds; ++s) {
        const Job job{plan.content, scene, store, plan.first_seed + static_cast<std::uint64_t>(s),
                      plan.frames};
        const std::filesystem::path recording = plan.out / file_name(job);
        current = recording;
        std::thread watcher(watch, std::cref(frames), std::cref(done), recording);
        const Outcome outcome = play(job, recording, frames);
        done = true;
        watcher.join();
        done = false;
        ++runs;
        if (outcome.fault.empty()) {
          std::filesystem::remove(recording);
          continue;
        }
        ++failed;
        std::cout << "FAIL \"" << scene << "\" " << (store == Store::Fresh ? "fresh" : "finished")
                  << " seed " << job.seed << " frame " << outcome.frames << ": " << outcome.fault
                  << "\n  replay: curbstone --replay " << recording.string() << std::endl;
      }
    }
  }
  std::cout << runs << " runs, " << failed << " failed" << std::endl;
  return failed == 0 ? 0 : 1;
}
