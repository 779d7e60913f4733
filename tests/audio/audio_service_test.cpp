/*
 * Tests the path a sound takes from a WAV file to the record of what was played. Small files are
 * built byte by byte in a scratch folder, read by read_wav, and loaded by an AudioService over
 * either the SDL device or the silent backend. Faults are expected as lines in the runtime's error
 * log rather than as a stop, and sounds are checked through take_played. SDL's driver is picked by
 * an environment variable, which has to be set before start_audio opens the device. One test goes
 * over the shipped clips themselves.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/runtime.h"
#include "tests/support/temp_dir.h"

namespace curb {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(CURB_SOURCE_DIR) / "content" / "sounds";
// One click: the device tests need a clip, not the game's.
const fs::path kClick = fs::path(CURB_FIXTURES) / "console" / "app" / "sounds";

// The clips the game's scenes name, in name order: effects played once, and
// loops that play on (engines, tyres, music).
const std::vector<std::string> kGameClips = {
    "click",       "coin",           "complete",    "crash",       "death1", "death2",
    "engine_loop", "footstep",       "hit",         "jingle_fail", "kick",   "music_drive",
    "music_menu",  "settings_click", "tyre_screech"};
// Each name must also be in kGameClips, since only that list is walked. A new loop left out here
// is checked as an effect and fails for lasting a second or more.
const std::vector<std::string> kLoopClips = {"engine_loop", "music_drive", "music_menu",
                                             "tyre_screech"};

bool is_loop(const std::string& clip) {
  return std::find(kLoopClips.begin(), kLoopClips.end(), clip) != kLoopClips.end();
}

// The 16-bit samples of a mono clip.
std::vector<int> samples_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Skips the four letters of the tag and the four bytes of the chunk's size. The file must have a
  // data chunk; the caller has already put it through read_wav, which refuses one without.
  const std::size_t data = bytes.find("data") + 8;
  std::vector<int> out;
  for (std::size_t i = data; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first. Going through unsigned char stops a byte of 0x80 or more from
    // spreading its sign over the other: FF FF becomes 65535 and then, as 16 bits, -1.
    out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return out;
}

// A scratch folder of this test's own, gone afterwards.
class Scratch {
 public:
  fs::path write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, so the file is closed and complete before its path is returned.
    std::ofstream(dir() / name, std::ios::binary) << bytes;
    return dir() / name;
  }
  const fs::path& dir() const { return folder_.path(); }

 private:
  // Paths from write() and dir() are good only while this object lives, as the folder goes with
  // it.
  testing::TempDir folder_;
};

// Each cast keeps the lowest 8 bits, low byte first: 22050 is 0x5622 and gives 22 56 00 00. The
// brace list makes a string of exactly four characters, zeros included.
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
  // Bytes in one frame, that is one sample for every channel: 2 for 16-bit mono, 4 for 16-bit
  // stereo.
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  std::string fmt =
      le16(format) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(data_bytes) +
                     std::string(data_bytes, '\0');
  // The RIFF size leaves out its own tag and size field. With 200 bytes of data the body is 4 + 8
  // + 16 + 8 + 200 = 236 bytes.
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
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::string old_;
};

// The extended header form: a PCM sub-format named by its GUID.
std::string extensible_wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                           std::uint32_t data_bytes) {
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  // The length 12 is given because the bytes begin with a zero, where a plain C string would end.
  // With the four from le32 they make the 16 bytes of the GUID.
  const std::string pcm_guid =
      le32(1) + std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
  // The 22 counts the bytes that follow it: 2 for the valid bits, 4 for the channel mask and 16
  // for the GUID. The whole block is 40 bytes, so its size is taken from the string and not fixed
  // at 16 as in wav().
  const std::string fmt = le16(0xFFFE) + le16(channels) + le32(rate) + le32(rate * block) +
                          le16(block) + le16(bits) + le16(22) + le16(bits) + le32(4) + pcm_guid;
  const std::string body = "WAVE" + std::string("fmt ") +
                           le32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                           le32(data_bytes) + std::string(data_bytes, '\0');
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Drops bytes from the end while the header still claims the full size. The count must not exceed
// the length, or the unsigned subtraction wraps round.
std::string cut(std::string bytes, std::size_t by) {
  bytes.resize(bytes.size() - by);
  return bytes;
}

TEST(WavFile, ReadsWhatSdlDecodes) {
  Scratch scratch;
  struct Row {
    const char* name;
    std::string bytes;
    int channels, rate, bits;
    std::uint32_t frames;
  };
  // The frames follow from the data size over the bytes in a frame: 4 * 441 bytes of 16-bit stereo
  // are 441 frames, and 8 bytes of 32-bit float are 2. The cut file claims 100 bytes but has 90,
  // so 45 frames are left.
  const Row rows[] = {
      {"plain.wav", wav(1, 1, 22050, 16, 2 * 11025), 1, 22050, 16, 11025},
      {"extensible.wav", extensible_wav(2, 44100, 16, 4 * 441), 2, 44100, 16, 441},
      {"float.wav", wav(3, 1, 22050, 32, 8), 1, 22050, 32, 2},
      {"mulaw.wav", wav(7, 1, 8000, 8, 8), 1, 8000, 16, 8},  // companded, decoded to 16 bits
      {"cut short.wav", cut(wav(1, 1, 22050, 16, 100), 10), 1, 22050, 16, 45},  // what is there
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WavInfo info = read_wav(scratch.write(row.name, row.bytes));
    EXPECT_EQ(info.channels, row.channels);
    EXPECT_EQ(info.sample_rate, row.rate);
    EXPECT_EQ(info.bits, row.bits);
    EXPECT_EQ(info.frames, row.frames);
  }
  // The file written by the loop is still in the scratch folder: 11025 frames at 22050 a second.
  EXPECT_DOUBLE_EQ(read_wav(scratch.dir() / "plain.wav").seconds(), 0.5);
}

TEST(WavFile, BadFileNamesTheFault) {
  Scratch scratch;
  // A well-formed file that stops after its format chunk. The 28 covers "WAVE", the chunk's tag
  // and size, and its 16 bytes.
  const std::string fmt_only = "RIFF" + le32(28) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
                               le32(22050) + le32(44100) + le16(2) + le16(16);
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"text.wav", "not a sound at all",
       "Could not find RIFF or WAVE identifiers (not a Waveform file)"},
      {"zero_rate.wav", wav(1, 1, 0, 16, 8), "Invalid sample rate"},
      {"twelve_bits.wav", wav(1, 1, 22050, 12, 8), "12-bit PCM format not supported"},
      {"no_data.wav", fmt_only, "Missing data chunk in WAVE file"},
      {"empty.wav", "", "Could not read RIFF header"},
  };
  for (const Row& row : rows) {
    const fs::path file = scratch.write(row.name, row.bytes);
    try {
      read_wav(file);
      ADD_FAILURE() << row.name << " read";
    } catch (const Fault& f) {
      // The message after the path must match in full. The wording is that of SDL's WAV loader, so
      // a change there shows up here.
      EXPECT_EQ(std::string(f.what()), file.string() + ": " + row.message);
    }
  }
  EXPECT_THROW(read_wav(scratch.dir() / "missing.wav"), Fault);
}

// The window's mixer and the silent backend of headless runs and tests take
// the same files: a clip that plays in one plays in the other.
TEST(SoundDevice, TakesTheFilesTheSilentBackendTakes) {
  // Declared before the runtime and so undone after it is gone; the variable holds for as long as
  // the device is in use.
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  Scratch scratch;
  scratch.write("plain.wav", wav(1, 1, 22050, 16, 200));
  scratch.write("extensible.wav", extensible_wav(1, 22050, 16, 200));
  scratch.write("float.wav", wav(3, 1, 22050, 32, 200));
  scratch.write("junk.wav", "junk");
  std::vector<std::vector<std::string>> clips;
  // Each pass has a fresh runtime, so its log starts empty, and the device's list lands in
  // clips[0], the silent one's in clips[1].
  for (const AudioOutput output : {AudioOutput::Device, AudioOutput::Silent}) {
    Runtime rt;
    AudioService& service = start_audio(rt, output, scratch.dir());
    ASSERT_STREQ(service.backend().name(), output == AudioOutput::Device ? "sdl" : "silent");
    clips.push_back(service.clips());
    // Exactly one line means junk.wav was reported and the other three loaded without complaint.
    EXPECT_EQ(rt.error_log().lines().size(), 1u) << service.backend().name();
  }
  EXPECT_EQ(clips[0], (std::vector<std::string>{"extensible", "float", "plain"}));
  EXPECT_EQ(clips[1], clips[0]);
}

// Effects are short; loops last whole seconds and join end to start with a
// step no bigger than a few of the clip's usual steps from sample to sample.
TEST(AudioContent, EveryGameClipIsAMonoFileThatLoadsAndEveryLoopJoinsWithoutAClick) {
  Runtime rt;
  // Load faults go to the runtime's log, so rt is declared first and outlives the service.
  AudioService service(rt.error_log(), std::make_unique<SilentBackend>());
  EXPECT_EQ(service.load_folder(kSounds), kGameClips.size());
  EXPECT_EQ(service.clips(), kGameClips);
  for (const std::string& clip : kGameClips) {
    SCOPED_TRACE(clip);
    const WavInfo info = read_wav(kSounds / (clip + ".wav"));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sample_rate, 22050);
    EXPECT_EQ(info.bits, 16);
    EXPECT_GT(info.seconds(), 0.01);
    if (!is_loop(clip)) {
      EXPECT_LT(info.seconds(), 1.0);
      continue;
    }
    EXPECT_GE(info.seconds(), 1.0);
    const std::vector<int> s = samples_of(kSounds / (clip + ".wav"));
    // In a mono clip samples and frames are the same number. This catches a wrong start of the
    // data, or chunks after it read as sound, before the ends are compared.
    ASSERT_EQ(s.size(), info.frames);
    double steps = 0;
    for (std::size_t i = 1; i < s.size(); ++i) steps += std::abs(s[i] - s[i - 1]);
    // A clip of n samples has n - 1 steps between neighbours, and their sum over n - 1 is the
    // usual step. If that is 50, the jump from the last sample back to the first may be at most
    // 200.
    EXPECT_LE(std::abs(s.front() - s.back()), 4 * steps / static_cast<double>(s.size() - 1));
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
  // Only good.wav counts. notes.txt is passed over without a line in the log, since the check
  // below finds just the one for bad.wav.
  EXPECT_EQ(service.load_folder(scratch.dir()), 1u);
  EXPECT_EQ(service.clips(), std::vector<std::string>{"good"});
  // The path stands twice because the service names the file and then adds the fault's own text,
  // which begins with it. Taking the lines here also leaves the next take_new with new ones only.
  EXPECT_EQ(rt.error_log().take_new(),
            std::vector<std::string>{"[engine] audio: cannot load " + bad.string() + ": " +
                                     bad.string() + ": Could not read RIFF header"});

  // A folder that is not there gives 0 and one line, not an exception.
  EXPECT_EQ(service.load_folder(scratch.dir() / "nowhere"), 0u);
  const auto lines = rt.error_log().take_new();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0].rfind("[engine] audio: cannot read " + (scratch.dir() / "nowhere").string(), 0), 0u);
}

TEST(SoundDevice, FailingToOpenFallsBackSilentlyWithOneLine) {
  // SDL has no driver of this name, so opening the device must fail on any machine.
  EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Device, kClick);
  EXPECT_STREQ(service.backend().name(), "silent");
  const auto lines = rt.error_log().lines();
  ASSERT_EQ(lines.size(), 1u);
  // Only the text around the brackets is checked; the reason inside them is left open.
  EXPECT_EQ(lines[0].rfind("[engine] audio: no sound device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("); playing silently"), std::string::npos) << lines[0];

  // The game plays on and the record still shows what it asked for.
  AudioSource& source = rt.create_object("Game Over").add<AudioSource>();
  source.play_one_shot(SoundClip{"click"});
  // The last field is true for play_one_shot; play() gives false, as the dummy driver test shows.
  EXPECT_EQ(service.take_played(), (std::vector<PlayedSound>{{"click", "/Game Over", 1.0f, true}}));
  EXPECT_EQ(rt.error_log().lines().size(), 1u);
}

TEST(SoundDevice, OpensOnTheDummyDriverAndPlaysLoadedClipsOnly) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Device, kClick);
  ASSERT_STREQ(service.backend().name(), "sdl");
  EXPECT_EQ(service.clips(), std::vector<std::string>{"click"});
  EXPECT_TRUE(rt.error_log().lines().empty());

  AudioSource& source = rt.create_object("Menu").add<AudioSource>();
  source.clip = SoundClip{"click"};
  source.play();
  source.play_one_shot(SoundClip{"missing"});
  // The missing clip leaves no entry here, just its error line below.
  EXPECT_EQ(service.take_played(), (std::vector<PlayedSound>{{"click", "/Menu", 1.0f, false}}));
  EXPECT_EQ(
      rt.error_log().lines(),
      std::vector<std::string>{"[AudioSource on /Menu] play one shot: no sound clip \"missing\""});
}

TEST(SoundDevice, SilentOutputNeverTouchesTheDevice) {
  // The name is a trap: had the silent output tried the device, the log would hold the fallback
  // line seen above, and the check for an empty log would fail.
  EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
  Runtime rt;
  AudioService& service = start_audio(rt, AudioOutput::Silent, kClick);
  EXPECT_STREQ(service.backend().name(), "silent");
  // audio(rt) must find the very service that start_audio returned, not a second one.
  EXPECT_EQ(&audio(rt), &service);
  EXPECT_TRUE(rt.error_log().lines().empty());
}

}  // namespace
}  // namespace curb
