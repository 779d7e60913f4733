#include "engine/scene/scene_loader.h"

#include "engine/scene/json_file.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_describe.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

// How far the loading thread has come: read, parsed, described. The last
// stretch to 1 is the check on the main thread.
constexpr float kRead = 0.25f;
constexpr float kParsed = 0.5f;
constexpr float kDescribed = 0.75f;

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
      manifest_(SceneManifest::read(content_dir_)) {
  runtime_.add_system(*this);
}

// The jthreads join here: a loading thread never outlives the runtime it
// posts to.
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
    description = std::make_shared<const SceneDescription>(
        describe_scene_file(content_dir_ / e->file, e->file, content_dir_));
  } catch (const SceneFileError& error) {
    report(runtime_, scene, error.what());
    return false;
  }
  if (auto issues = check_scene(schemas(runtime_), *description); !issues.empty()) {
    report(runtime_, scene, SceneFileError(std::move(issues)).what());
    return false;
  }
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
  loads_.push_back(load);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  Runtime* runtime = &runtime_;
  std::jthread thread(
      [runtime, load, finished, path = content_dir_ / e->file, file = e->file, dir = content_dir_] {
        std::shared_ptr<const SceneDescription> description;
        std::string error;
        try {
          const std::string text = read_content_text(path, file);
          load->progress_ = kRead;
          const nlohmann::json root = parse_content_json(text, file);
          load->progress_ = kParsed;
          description = std::make_shared<const SceneDescription>(describe_scene(root, file, dir));
          load->progress_ = kDescribed;
        } catch (const std::exception& e) {
          error = e.what();
        }
        runtime->post_to_main(
            [runtime, load, description, error] { hand_over(*runtime, load, description, error); });
        finished->store(true);
      });
  workers_.push_back(Worker{std::move(finished), std::move(thread)});
  return load;
}

void SceneLoader::frame_start() {
  std::erase_if(workers_, [](const Worker& w) { return w.finished->load(); });
  for (const auto& load : loads_) {
    if (load->stage_ == SceneLoad::Stage::Ready && load->allow_activation_) {
      request_switch(runtime_, load);
    } else if (load->stage_ == SceneLoad::Stage::Switching &&
               load->switch_frame_ < runtime_.time().frame()) {
      // Its switch was due at the end of an earlier frame but another switch
      // asked after it took its place.
      fail(runtime_, *load, "another scene switch replaced this one");
    }
  }
  std::erase_if(loads_, [](const auto& load) { return load->done(); });
}

void SceneLoader::hand_over(Runtime& runtime, const std::shared_ptr<SceneLoad>& load,
                            std::shared_ptr<const SceneDescription> description,
                            const std::string& error) {
  if (!error.empty()) return fail(runtime, *load, error);
  if (auto issues = check_scene(schemas(runtime), *description); !issues.empty()) {
    return fail(runtime, *load, SceneFileError(std::move(issues)).what());
  }
  load->description_ = std::move(description);
  load->progress_ = 1.0f;
  load->stage_ = SceneLoad::Stage::Ready;
  if (load->allow_activation_) request_switch(runtime, load);
}

void SceneLoader::request_switch(Runtime& runtime, const std::shared_ptr<SceneLoad>& load) {
  load->stage_ = SceneLoad::Stage::Switching;
  load->switch_frame_ = runtime.time().frame();
  Runtime* rt = &runtime;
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
  std::vector<Ref<SceneObject>> roots(built.begin(), built.end());
  for (const auto& root : roots) {
    if (root) runtime.wake(*root);
  }
}

}  // namespace curb
