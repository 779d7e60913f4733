/*
 * Loads scenes by name in two ways that share the description cache, the schema check and the
 * populating step. The direct way does everything up to the switch request within the call. The
 * background way queues a load with its own thread, and the start of each frame moves it on until
 * it is ready, asks for the switch, or fails. In both, the objects are built only inside the
 * callback given to the runtime, so errors found earlier leave the running scene alone.
 */
#include "engine/scene/scene_loader.h"

#include "engine/scene/json_file.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_describe.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

// The progress each of the loading thread's stages shows; the last stretch to 1
// is the check on the main thread.
constexpr float kStageProgress[] = {0.0f, 0.25f, 0.5f, 0.75f};

void report(Runtime& runtime, const std::string& scene, const std::string& why) {
  runtime.report_fault(nullptr, "load \"" + scene + "\"", why);
}

// Names are matched exactly; the list shows what "level1" should have been.
std::string unknown_name(const SceneManifest& manifest, std::string_view name) {
  std::string known;
  for (const SceneManifest::Entry& e : manifest.entries()) {
    known += (known.empty() ? "\"" : ", \"") + e.name + "\"";
  }
  return SceneIssue{SceneManifest::kFileName, "/scenes",
                    "no scene named \"" + std::string(name) + "\"; the scenes are " + known}
      .text();
}

}  // namespace

SceneLoader::SceneLoader(Runtime& runtime, std::filesystem::path content_dir)
    : runtime_(runtime),
      content_dir_(std::move(content_dir)),
      manifest_(SceneManifest::read(content_dir_)),
      frame_locked_(runtime.manual_clock() != nullptr),
      cache_(content_dir_) {
  // Registered last: when reading the manifest throws, the runtime has not yet been given a
  // pointer to a half-made loader.
  runtime_.add_system(*this);
}

// The loading threads join with loads_: none outlives its loader.
SceneLoader::~SceneLoader() {
  runtime_.remove_system(*this);
}

bool SceneLoader::load(std::string_view name) {
  const std::string scene(name);
  const SceneManifest::Entry* e = manifest_.find(name);
  if (!e) {
    report(runtime_, scene, unknown_name(manifest_, name));
    return false;
  }
  std::shared_ptr<const SceneDescription> description;
  try {
    description = describe(e->file);
  } catch (const SceneFileError& error) {
    report(runtime_, scene, error.what());
    return false;
  }
  if (auto issues = check_once(*description); !issues.empty()) {
    report(runtime_, scene, SceneFileError(std::move(issues)).what());
    return false;
  }
  // The callback shares ownership of the description, which keeps the JSON trees its field values
  // point into alive until the switch runs.
  Runtime* runtime = &runtime_;
  runtime_.switch_scene(scene, [runtime, description] { populate(*runtime, *description); });
  return true;
}

std::shared_ptr<SceneLoad> SceneLoader::load_background(std::string_view name) {
  auto load = std::make_shared<SceneLoad>(std::string(name));
  const SceneManifest::Entry* e = manifest_.find(name);
  if (!e) {
    fail(runtime_, *load, unknown_name(manifest_, name));
    return load;
  }
  // Counting the asking frame as the last stage's frame makes advance() wait for the next one,
  // even if the thread is already finished.
  load->stage_frame_ = runtime_.time().frame();
  loads_.push_back(
      Loading{load, std::make_unique<SceneLoaderThread>(content_dir_ / e->file, e->file, cache_)});
  return load;
}

void SceneLoader::frame_start() {
  for (Loading& loading : loads_) {
    SceneLoad& load = *loading.load;
    if (load.stage_ == SceneLoad::Stage::Loading) advance(loading);
    // Not an else: a load that advance() has just made ready asks for its switch in this same
    // frame.
    if (load.stage_ == SceneLoad::Stage::Ready && load.allow_activation_) {
      request_switch(runtime_, loading.load);
    } else if (load.stage_ == SceneLoad::Stage::Switching &&
               load.switch_frame_ < runtime_.time().frame()) {
      // Its switch was due at the end of an earlier frame but another switch
      // asked after it took its place.
      fail(runtime_, load, "another scene switch replaced this one");
    }
  }
  // Erased after the loop, since removing entries inside it would invalidate the iteration. A
  // caller's own pointer still shows the result.
  std::erase_if(loads_, [](const Loading& l) { return l.load->done(); });
}

// One stage a frame, never in the frame the load was asked for.
void SceneLoader::advance(Loading& loading) {
  SceneLoad& load = *loading.load;
  const std::int64_t frame = runtime_.time().frame();
  if (load.stage_frame_ >= frame) return;
  // Asked for in frame 10, a load whose thread keeps up shows stages 1, 2 and 3 in frames 11 to
  // 13; in frame 14 next is 4, past the last thread stage, and the check runs.
  const int next = load.stages_shown_ + 1;
  if (next > SceneLoaderThread::kDescribed) {
    load.stage_frame_ = frame;
    return check(load, loading.thread->description());
  }
  // Returning before the stage frame is updated lets the same stage be tried again next frame.
  if (!loading.thread->reached(next, frame_locked_)) return;
  load.stage_frame_ = frame;
  if (std::string why = loading.thread->failure(next); !why.empty()) {
    return fail(runtime_, load, why);
  }
  load.stages_shown_ = next;
  load.progress_ = kStageProgress[next];
}

void SceneLoader::describe_ahead() {
  // A thread that has finished stays joinable until joined, so later calls do nothing, even after
  // the first run is over.
  if (ahead_.joinable()) return;
  ahead_ = std::jthread([this](const std::stop_token& stop) {
    for (const SceneManifest::Entry& e : manifest_.entries()) {
      // Stop is looked at between files, so destroying the loader waits at most for the file being
      // described.
      if (stop.stop_requested()) return;
      try {
        describe(e.file);
      } catch (const std::exception&) {
        // Its own load says what is wrong, in the frame it fails.
      }
    }
  });
}

std::shared_ptr<const SceneDescription> SceneLoader::describe(const std::string& file) {
  // The file is read even when its description is kept, because the cache is searched by the text
  // as well as the name.
  std::string text = read_content_text(content_dir_ / file, file);
  if (auto kept = cache_.find(file, text)) return kept;
  return cache_.keep(text, describe_scene(parse_content_json(text, file), file, content_dir_));
}

std::vector<SceneIssue> SceneLoader::check_once(const SceneDescription& description) {
  if (cache_.checked(description)) return {};
  auto issues = check_scene(schemas(runtime_), description);
  // Only a description without issues is marked, so a bad one is checked again and gives its full
  // list at the next load.
  if (issues.empty()) cache_.mark_checked(description);
  return issues;
}

void SceneLoader::check(SceneLoad& load, std::shared_ptr<const SceneDescription> description) {
  // A failure here leaves progress at 0.75, as 1 is set only along with Ready.
  if (auto issues = check_once(*description); !issues.empty()) {
    return fail(runtime_, load, SceneFileError(std::move(issues)).what());
  }
  load.description_ = std::move(description);
  load.progress_ = 1.0f;
  load.stage_ = SceneLoad::Stage::Ready;
}

void SceneLoader::request_switch(Runtime& runtime, const std::shared_ptr<SceneLoad>& load) {
  // Leaving Ready keeps the next frame start from asking again. The frame noted here lets
  // frame_start() spot a switch that never ran: asked for in frame 14 and still Switching in frame
  // 15, the load fails.
  load->stage_ = SceneLoad::Stage::Switching;
  load->switch_frame_ = runtime.time().frame();
  Runtime* rt = &runtime;
  // Holding the load itself keeps it and its description alive for the callback, even if the game
  // has dropped its pointer.
  runtime.switch_scene(load->scene_name_, [rt, load] {
    populate(*rt, *load->description_);
    load->stage_ = SceneLoad::Stage::Done;
    load->description_.reset();
  });
}

void SceneLoader::fail(Runtime& runtime, SceneLoad& load, const std::string& why) {
  load.stage_ = SceneLoad::Stage::Failed;
  load.error_ = why;
  load.description_.reset();
  report(runtime, load.scene_name_, why);
}

void SceneLoader::populate(Runtime& runtime, const SceneDescription& description) {
  std::vector<SceneIssue> issues;
  const auto built = build_scene(runtime, schemas(runtime), description, issues);
  // Checked before the switch, so only a schema changed since could land here.
  for (const SceneIssue& issue : issues) runtime.report_fault(nullptr, "scene build", issue.text());
  // All roots are built before the first one wakes, and each reference is tested just before its
  // turn, so a root that is gone by then is skipped.
  std::vector<Ref<SceneObject>> roots(built.begin(), built.end());
  for (const auto& root : roots) {
    if (root) runtime.wake(*root);
  }
}

}  // namespace curb
