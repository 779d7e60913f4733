/*
 * Checks the WAV header reader, the loading of a sound folder into AudioService, and the choice of
 * backend made by start_audio. The tests write small WAV files built in memory to a scratch
 * folder, or use the game's own sounds, and compare clips, played sounds and error lines with
 * exact expectations. read_wav reports a bad file by throwing Fault, while the service turns the
 * same trouble into a line in the runtime's error log and carries on. The device tests set
 * SDL_AUDIODRIVER before start_audio runs, so no sound hardware is needed.
 */
#include "engine/audio/audio_service.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/runtime.h"

namespace curb {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(CURB_SOURCE_DIR) / "content" / "sounds";

// The clips the game's scenes name.
const std::vector<std::string> kGameClips = {
    "click", "coin", "complete", "crash", "death1", "death2", "hit", "kick", "settings_click"};

// A scratch folder of this test's own, gone afterwards.
class Scratch {
 public:
  // The process id and the running test's name keep test processes that run side by side out of
  // each other's files. A Scratch must be made inside a running test, because current_test_info()
  // is null outside one.
  Scratch()
      : dir_(fs::temp_directory_path() /
             ("curb_audio_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  fs::path write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// Lowest byte first, as WAV stores its numbers, whatever the byte order of the host: 22050 is
// 0x5622 and becomes 22 56 00 00.
std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string le16(std::uint16_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

// A WAV file from its parts: format tag, channels, rate, bits and data size.
std::string wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t bits, std::uint32_t data_bytes) {
  // Bytes in one frame, across all channels: one channel of 16 bits gives 2, and at 22050 frames a
  // second the byte rate below is 44100.
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  std::string fmt =
      le16(format) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
  // The 16 is the length of fmt: 2 + 2 + 4 + 4 + 2 + 2 bytes. The samples are all zero bytes.
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(data_bytes) +
                     std::string(data_bytes, '\0');
  // The RIFF size leaves out its own 8 bytes of tag and length: with 100 data bytes it is 4 + 8 +
  // 16 + 8 + 100 = 136.
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::string old_;
};

TEST(WavFile, ReadsTheHeader) {
  Scratch scratch;
  // 22050 data bytes at 2 bytes a frame make 11025 frames, half a second at this rate.
  const WavInfo info = read_wav(scratch.write("a.wav", wav(1, 1, 22050, 16, 2 * 11025)));
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.sample_rate, 22050);
  EXPECT_EQ(info.bits, 16);
  EXPECT_EQ(info.frames, 11025u);
  EXPECT_DOUBLE_EQ(info.seconds(), 0.5);
}

TEST(WavFile, BadFileNamesTheFault) {
  Scratch scratch;
  std::string truncated = wav(1, 1, 22050, 16, 100);
  // The header still declares 100 data bytes, but only 90 are left in the file.
  truncated.resize(truncated.size() - 10);
  // The size of 28 is right for what follows (4 + 8 + 16), so the absent data chunk is the one
  // fault in this file.
  const std::string fmt_only = "RIFF" + le32(28) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
                               le32(22050) + le32(44100) + le16(2) + le16(16);
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"text.wav", "not a sound at all", "is not a RIFF WAVE file"},
      {"float.wav", wav(3, 1, 22050, 32, 8), "is not plain PCM"},
      {"zero_rate.wav", wav(1, 1, 0, 16, 8), "has a bad format chunk"},
      {"truncated.wav", truncated, "has a chunk past its end"},
      {"no_data.wav", fmt_only, "has no data chunk"},
      {"empty.wav", "", "is not a RIFF WAVE file"},
  };
  for (const Row& row : rows) {
    const fs::path file = scratch.write(row.name, row.bytes);
    try {
      read_wav(file);
      // Reached only if read_wav did not throw. It is not a fatal failure, so the remaining rows
      // still run.
      ADD_FAILURE() << row.name << " read";
    } catch (const Fault& f) {
      EXPECT_EQ(std::string(f.what()), file.string() + " " + row.message);
    }
  }
  EXPECT_THROW(read_wav(scratch.dir() / "missing.wav"), Fault);
}

TEST(AudioContent, EveryGameClipIsAShortMonoFileThatLoads) {
  Runtime rt;
  AudioService service(rt.error_log(), std::make_unique<SilentBackend>());
  EXPECT_EQ(service.load_folder(kSounds), kGameClips.size());
  // The order is compared as well as the names, so a new clip has to go into the list at its
  // alphabetical place.
  EXPECT_EQ(service.clips(), kGameClips);
  for (const std::string& clip : kGameClips) {
    SCOPED_TRACE(clip);
    const WavInfo info = read_wav(kSounds / (clip + ".wav"));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sample_rate, 22050);
    EXPECT_EQ(info.bits, 16);
    EXPECT_GT(info.seconds(), 0.01);
    EXPECT_LT(info.seconds(), 0.5);
  }
  EXPECT_TRUE(rt.error_log().lines().empty());
}

TEST(AudioService, BadFileIsOneErrorLineAndTheRestLoad) {
  Runtime rt;
  Scratch scratch;
  scratch.write("good.wav", wav(1, 1, 22050, 16, 200));
  const fs::path bad = scratch.write("bad.wav", "junk");
  scratch.write("notes.txt", "not a sound");
  AudioService service(rt.error_log(), std::make_unique<SilentBackend>());
  // Only the good file counts. The text file is passed over without a clip or an error line.
  EXPECT_EQ(service.load_folder(scratch.dir()), 1u);
  EXPECT_EQ(service.clips(), std::vector<std::string>{"good"});
  // The path appears twice because the service names the file and then adds the Fault's own
  // message, which starts with the path too. take_new() also clears the way for the next check,
  // which expects one line.
  EXPECT_EQ(rt.error_log().take_new(),
            std::vector<std::string>{"[engine] audio: cannot load " + bad.string() + ": " +
                                     bad.string() + " is not a RIFF WAVE file"});

  EXPECT_EQ(service.load_folder(scratch.dir() / "nowhere"), 0u);
  const auto lines = rt.error_log().take_new();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
  // reason after the path open.
  EXPECT_EQ(
      lines[0].rfind("[engine] audio: cannot read " + (scratch.dir() / "nowhere").string(), 0), 0u);
}

TEST(SoundDevice, FailingToOpenFallsBackSilentlyWithOneLine) {
  // Declared before the runtime, so it is destroyed last and the driver name stays in force for
  // the whole life of the service.
  EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Device, kSounds);
  EXPECT_STREQ(service.backend().name(), "silent");
  const auto lines = rt.error_log().lines();
  ASSERT_EQ(lines.size(), 1u);
  // The text inside the brackets is not pinned down, only what stands before and after it.
  EXPECT_EQ(lines[0].rfind("[engine] audio: no sound device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("); playing silently"), std::string::npos) << lines[0];

  // The game plays on and the record still shows what it asked for.
  AudioSource& source = rt.create_object("Game Over").add<AudioSource>();
  source.play_one_shot(SoundClip{"crash"});
  EXPECT_EQ(service.take_played(), (std::vector<PlayedSound>{{"crash", "/Game Over", 1.0f, true}}));
  // Still the one line from opening: playing on the silent backend adds no further error.
  EXPECT_EQ(rt.error_log().lines().size(), 1u);
}

TEST(SoundDevice, OpensOnTheDummyDriverAndPlaysLoadedClipsOnly) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Device, kSounds);
  // The later checks mean something only on the SDL backend, so a fallback to silence ends the
  // test here.
  ASSERT_STREQ(service.backend().name(), "sdl");
  EXPECT_EQ(service.clips(), kGameClips);
  EXPECT_TRUE(rt.error_log().lines().empty());

  AudioSource& source = rt.create_object("Menu").add<AudioSource>();
  source.clip = SoundClip{"click"};
  source.play();
  // A clip that was not loaded is refused with an error line and stays out of the record below.
  source.play_one_shot(SoundClip{"missing"});
  EXPECT_EQ(service.take_played(), (std::vector<PlayedSound>{{"click", "/Menu", 1.0f, false}}));
  EXPECT_EQ(
      rt.error_log().lines(),
      std::vector<std::string>{"[AudioSource on /Menu] play one shot: no sound clip \"missing\""});
}

TEST(SoundDevice, SilentOutputNeverTouchesTheDevice) {
  EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Silent, kSounds);
  EXPECT_STREQ(service.backend().name(), "silent");
  EXPECT_EQ(&audio(rt), &service);
  // With this driver name an attempt to open the device would have logged the fallback line, so an
  // empty log shows that none was made.
  EXPECT_TRUE(rt.error_log().lines().empty());
}

}  // namespace
}  // namespace curb
