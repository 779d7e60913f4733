/*
 * Answers what the game has logged and played as JSON. The log and errors commands share one
 * helper and differ only in the log they pass it, while sounds joins three views of the audio
 * service in one answer.
 */
#include "app/console/commands.h"
#include "engine/audio/audio_service.h"

namespace curb::console {
namespace {

Answer lines(Log& log, Args& args) {
  // Leftover words fail here, before take_new is called, so a mistyped line takes nothing from the
  // log.
  args.end();
  Answer out = Answer::array();
  for (auto& line : log.take_new()) out.push_back(std::move(line));
  return {{"lines", out}};
}

Answer debug_log(Session& s, Args& args) {
  return lines(s.runtime.debug_log(), args);
}

Answer error_log(Session& s, Args& args) {
  return lines(s.runtime.error_log(), args);
}

Answer sounds(Session& s, Args& args) {
  args.end();
  AudioService& service = audio(s.runtime);
  Answer out = Answer::array();
  for (const PlayedSound& p : service.take_played()) {
    out.push_back({{"clip", p.clip},
                   {"path", p.path},
                   {"volume", short_float(p.volume)},
                   {"one_shot", p.one_shot}});
  }
  Answer loops = Answer::array();
  // Loops and volumes are read as they stand now, whereas the played sounds above are taken from
  // the service.
  for (const LoopingSound& l : service.loops()) {
    loops.push_back({{"clip", l.clip},
                     {"path", l.path},
                     {"volume", short_float(l.volume)},
                     {"pitch", short_float(l.pitch)},
                     {"music", l.kind == SoundKind::Music}});
  }
  const Volumes& v = service.volumes();
  return {
      {"sounds", out},
      {"loops", loops},
      {"volumes",
       {{"music", short_float(v.music)}, {"effects", short_float(v.effects)}, {"muted", v.muted}}}};
}

}  // namespace

void add_record_commands(CommandTable& table) {
  table["log"] = {"log", debug_log};
  table["errors"] = {"errors", error_log};
  table["sounds"] = {"sounds", sounds};
}

}  // namespace curb::console
