/*
 * Drives AudioService over a backend that plays nothing and writes down what it was told, so the
 * tests can compare what the game asked for with what the device would get. They follow loops from
 * start to stop, the player's volumes into new and running sounds, and those volumes to a settings
 * file and back. The last test has two threads saving to one file.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/volume_settings.h"
#include "engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace curb {
namespace {

namespace fs = std::filesystem;

// What the sound device was asked: each one-shot's volume, and each loop's
// latest volume and pitch (gone once stopped).
struct Heard {
  std::vector<float> shots;
  // Keyed by the voice number the service passes to the backend.
  std::map<int, std::pair<float, float>> loops;
};

class HearingBackend : public AudioBackend {
 public:
  explicit HearingBackend(Heard& heard) : heard_(heard) {}
  const char* name() const override { return "hearing"; }
  void load(const std::string&, const fs::path&) override {}
  bool play(const std::string& clip, float volume) override {
    // The clip name "missing" stands for a sound that cannot be played; it is refused before
    // anything is recorded, here and in loop.
    if (clip == "missing") return false;
    heard_.shots.push_back(volume);
    return true;
  }
  bool loop(int voice, const std::string& clip, float volume, float pitch) override {
    if (clip == "missing") return false;
    // Assignment replaces the earlier entry, so a repeated call for one voice leaves just its
    // newest volume and pitch.
    heard_.loops[voice] = {volume, pitch};
    return true;
  }
  void stop_loop(int voice) override { heard_.loops.erase(voice); }

 private:
  Heard& heard_;
};

class LoopsAndVolumes : public ::testing::Test {
 protected:
  // The order of these members matters: the service is built from the runtime's error log and from
  // heard, so both must be constructed before it and destroyed after it.
  Runtime rt;
  Heard heard;
  AudioService service{rt.error_log(), std::make_unique<HearingBackend>(heard)};
  const testing::TempDir dir;
};

TEST_F(LoopsAndVolumes, ALoopStartsOnceFollowsItsObjectsChangesAndStops) {
  ASSERT_TRUE(service.loop({"engine_loop", "/Car", 0.5f, 1.0f, SoundKind::Effect}));
  // Same clip and same object as the line above with a new pitch: the running loop is changed and
  // no second one is started.
  ASSERT_TRUE(service.loop({"engine_loop", "/Car", 0.5f, 1.5f, SoundKind::Effect}));
  ASSERT_TRUE(service.loop({"music_drive", "/HUD", 1.0f, 1.0f, SoundKind::Music}));
  EXPECT_FALSE(service.loop({"missing", "/HUD", 1.0f, 1.0f, SoundKind::Effect}));
  EXPECT_EQ(service.loops(),
            (std::vector<LoopingSound>{{"engine_loop", "/Car", 0.5f, 1.5f, SoundKind::Effect},
                                       {"music_drive", "/HUD", 1.0f, 1.0f, SoundKind::Music}}));
  ASSERT_EQ(heard.loops.size(), 2u);
  EXPECT_EQ(heard.loops.at(0), (std::pair{0.5f, 1.5f}));
  // The default music volume scales the request, 1.0 * 0.6, while the effect above arrives at its
  // full 0.5.
  EXPECT_EQ(heard.loops.at(1), (std::pair{0.6f, 1.0f}));  // at the music volume

  service.stop_loop("engine_loop", "/Car");
  service.stop_loop("engine_loop", "/Car");  // again: nothing playing, nothing wrong
  EXPECT_EQ(service.loops().size(), 1u);
  EXPECT_EQ(heard.loops.count(0), 0u);
  // Neither the refused clip nor the second stop may leave a line in the log.
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST_F(LoopsAndVolumes, ThePlayersVolumesReachWhatPlaysAndWhatIsAlreadyPlaying) {
  service.loop({"music_menu", "/Menu", 1.0f, 1.0f, SoundKind::Music});
  service.loop({"engine_loop", "/Car", 0.5f, 1.0f, SoundKind::Effect});
  // The values are music, effects and mute. The loops are already running, so they must be
  // adjusted in place: music 1.0 * 0.2 = 0.2, engine 0.5 * 0.5 = 0.25. The click played afterwards
  // gets 0.8 * 0.5 = 0.4.
  service.set_volumes({0.2f, 0.5f, false});
  EXPECT_EQ(heard.loops.at(0).first, 0.2f);
  EXPECT_EQ(heard.loops.at(1).first, 0.25f);
  service.play("click", "/Menu", 0.8f, true);
  EXPECT_EQ(heard.shots.back(), 0.4f);
  // What the game asked for is what the record shows, whatever the player hears.
  EXPECT_EQ(service.take_played().back().volume, 0.8f);

  service.set_volumes({0.2f, 0.5f, true});
  service.play("click", "/Menu", 0.8f, true);
  EXPECT_EQ(heard.shots.back(), 0.0f);
  EXPECT_EQ(heard.loops.at(0).first, 0.0f);
  EXPECT_EQ(heard.loops.at(1).first, 0.0f);
}

TEST_F(LoopsAndVolumes, VolumesKeptInAFileReadBackInTheNextGameAndABadFileIsOneLine) {
  // Nothing in the test creates the curbstone folder, so the first save has to.
  const fs::path file = dir.path() / "curbstone" / "audio.json";
  service.keep_volumes_in(file);
  EXPECT_EQ(service.volumes(), Volumes{});  // nothing saved yet: the defaults, no error
  // Once a file is set, changing the volumes also saves them; the next service reads them from
  // there.
  service.set_volumes({0.3f, 0.7f, true});

  AudioService next(rt.error_log(), std::make_unique<HearingBackend>(heard));
  next.keep_volumes_in(file);
  EXPECT_EQ(next.volumes(), (Volumes{0.3f, 0.7f, true}));
  EXPECT_TRUE(rt.error_log().lines().empty());

  struct Row {
    const char* what;
    const char* text;
    const char* cause;
  };
  const Row rows[] = {
      {"not JSON", "loud", "not sound settings ("},
      {"a volume that is no number", R"({"music": "max"})", "not sound settings (\"music\""},
      {"mute that is no flag", R"({"muted": 1})", "not sound settings (\"muted\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // new service reads it.
    std::ofstream(file) << row.text;
    AudioService fresh(rt.error_log(), std::make_unique<HearingBackend>(heard));
    fresh.keep_volumes_in(file);
    EXPECT_EQ(fresh.volumes(), Volumes{});
    const auto lines = rt.error_log().take_new();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the line and leaves the rest of the message free.
    EXPECT_EQ(lines[0].rfind("[engine] audio: " + file.string() + ": " + row.cause, 0), 0u)
        << lines[0];
  }
  // Out of range reads back inside it.
  std::ofstream(file) << R"({"music": 3, "effects": -1})";
  std::string error;
  // 3 comes back as 1 and -1 as 0; mute is absent from the file and stays false.
  EXPECT_EQ(read_volumes(file, error), (Volumes{1.0f, 0.0f, false}));
}

// Two games open at once save the same file; neither save fails or leaves
// the file half written.
TEST_F(LoopsAndVolumes, TwoGamesSavingAtOnceBothSaveAndTheFileStaysWhole) {
  const fs::path file = dir.path() / "curbstone" / "audio.json";
  // Atomic because both threads count their failures in it.
  std::atomic<int> failed = 0;
  const auto save = [&](float music) {
    for (int i = 0; i < 200; ++i) {
      std::string error;
      if (!write_volumes(file, {music, 0.5f, i % 2 == 0}, error)) ++failed;
    }
  };
  // Each thread writes its own music value, so the value read at the end must be one of the two;
  // which save comes last is left open.
  std::thread one(save, 0.1f);
  std::thread two(save, 0.9f);
  one.join();
  two.join();
  EXPECT_EQ(failed, 0);
  std::string error;
  const auto read = read_volumes(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->music == 0.1f || read->music == 0.9f);
  // Counts the entries of the folder: the settings file and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1)
      << "a new file left beside the settings";
}

}  // namespace
}  // namespace curb
