/*
 * Drives an AudioSource on a nested object and checks what reaches the service's record of played
 * sounds: clip, object path, final volume and whether it was a one-shot. The fixture registers the
 * audio schemas before it creates the source, so the tests can set fields from JSON and call
 * operations by name as well as directly. take_played() hands over the entries added since its
 * last call, which separates one step from the next, while played() goes on holding them. Refused
 * sounds show up in the error log instead.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_schemas.h"
#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "tests/support/no_refs.h"

namespace curb {
namespace {

using nlohmann::json;
using testing::NoRefs;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_audio_schemas(schemas(rt));
    SceneObject& menu = rt.create_object("Menu");
    source = &rt.create_object("Panel", &menu).add<AudioSource>();
  }

  Runtime rt;
  // Points at a component that belongs to rt, so it is valid only while rt lives.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayAndOneShotAreRecordedWithTheObjectPath) {
  const Schema& schema = schemas(rt).of(*source);
  schema.field("clip")->read(*source, "click", NoRefs{});
  schema.field("volume")->read(*source, 0.5, NoRefs{});
  source->play();
  // The one-shot's own volume multiplies the source's: 0.5 * 0.5 gives the 0.25 expected below.
  // The call by name passes no volume, so coin keeps 0.5.
  source->play_one_shot(SoundClip{"crash"}, 0.5f);
  invoke(*source, "PlayOneShot", std::string("coin"));
  invoke(*source, "Play");

  const std::vector<PlayedSound> expected = {
      {"click", "/Menu/Panel", 0.5f, false},
      {"crash", "/Menu/Panel", 0.25f, true},
      {"coin", "/Menu/Panel", 0.5f, true},
      {"click", "/Menu/Panel", 0.5f, false},
  };
  EXPECT_EQ(audio(rt).take_played(), expected);
  EXPECT_TRUE(audio(rt).take_played().empty());
  // Taking the entries did not remove them from the full record.
  EXPECT_EQ(audio(rt).played().size(), 4u);
  source->play();
  EXPECT_EQ(audio(rt).take_played(), std::vector<PlayedSound>{expected[0]});
  EXPECT_TRUE(rt.error_log().lines().empty());
  EXPECT_EQ(schema.field("clip")->write(*source), "click");
}

TEST_F(AudioSourceTest, SoundThatCannotPlayIsOneErrorLineAndNothingPlays) {
  struct Row {
    const char* what;
    std::function<void(AudioSource&)> act;
    const char* line;
  };
  const Row rows[] = {
      {"no clip set", [](AudioSource& s) { s.play(); },
       "[AudioSource on /Menu/Panel] play: no sound clip set"},
      {"empty one-shot", [](AudioSource& s) { s.play_one_shot(SoundClip{}); },
       "[AudioSource on /Menu/Panel] play one shot: no sound clip set"},
      {"disabled source",
       [](AudioSource& s) {
         s.clip = SoundClip{"click"};
         s.set_enabled(false);
         s.play();
       },
       "[AudioSource on /Menu/Panel] play: the audio source is disabled or hidden"},
      {"hidden object",
       [](AudioSource& s) {
         // Hiding the parent is enough to silence the source, though its own enabled flag is still
         // set.
         s.object().parent()->set_active(false);
         s.play_one_shot(SoundClip{"click"});
       },
       "[AudioSource on /Menu/Panel] play one shot: the audio source is disabled or hidden"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one source, so what an earlier row disabled, hid or assigned is undone first.
    source->clip = {};
    source->set_enabled(true);
    source->object().parent()->set_active(true);
    row.act(*source);
    // take_new() leaves earlier rows' lines out, so exactly one line must come from this row.
    EXPECT_EQ(rt.error_log().take_new(), std::vector<std::string>{row.line});
    EXPECT_TRUE(audio(rt).take_played().empty());
  }
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroToOne) {
  source->clip = SoundClip{"kick"};
  // A volume above 1 is held to 1. Below, 0.5 * -1 would be negative and is raised to 0, and that
  // sound is still recorded.
  source->volume = 3;
  source->play();
  source->volume = 0.5f;
  source->play_one_shot(SoundClip{"hit"}, -1);
  const auto played = audio(rt).take_played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FLOAT_EQ(played[0].volume, 1);
  EXPECT_FLOAT_EQ(played[1].volume, 0);
}

TEST_F(AudioSourceTest, RecordKeepsTheNewestThousand) {
  source->clip = SoundClip{"click"};
  // 1005 sounds against a limit of 1000 push out the oldest five, c0 to c4, so the record starts
  // at c5.
  for (int i = 0; i < 1005; ++i) {
    source->play_one_shot(SoundClip{"c" + std::to_string(i)});
  }
  EXPECT_EQ(audio(rt).played().size(), 1000u);
  const auto fresh = audio(rt).take_played();
  ASSERT_EQ(fresh.size(), 1000u);
  EXPECT_EQ(fresh.front().clip, "c5");
  EXPECT_EQ(fresh.back().clip, "c1004");
}

TEST(SoundClipCodec, ReadsANameOrNull) {
  SoundClip clip{"old"};
  FieldCodec<SoundClip>::read(clip, "crash", NoRefs{});
  EXPECT_EQ(clip.name, "crash");
  // Null clears the name instead of leaving the old one, and an empty name is written back as
  // null.
  FieldCodec<SoundClip>::read(clip, nullptr, NoRefs{});
  EXPECT_EQ(clip.name, "");
  EXPECT_EQ(FieldCodec<SoundClip>::write(clip), nullptr);
  EXPECT_THROW(FieldCodec<SoundClip>::read(clip, 3, NoRefs{}), SchemaError);
  EXPECT_STREQ(FieldCodec<std::vector<SoundClip>>::kind().c_str(), "list of sound");
}

}  // namespace
}  // namespace curb
