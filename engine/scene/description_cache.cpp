/*
 * Keeps one description per scene file and hands it out again while its source texts still match.
 * find() compares the scene's text and then rereads the other sources; on null, a caller describes
 * the scene anew and passes it to keep().
 */
#include "engine/scene/description_cache.h"

#include "engine/scene/json_file.h"
#include "engine/scene/scene_issue.h"

namespace curb {

std::shared_ptr<const SceneDescription> DescriptionCache::find(const std::string& file,
                                                               const std::string& text) {
  // The copied pointer keeps the description alive once the lock is released, so the files are
  // read without holding up other threads.
  std::shared_ptr<const SceneDescription> kept;
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(file);
    if (it == entries_.end()) return nullptr;
    kept = it->second.description;
  }
  if (kept->sources.empty() || kept->sources.front().text != text) return nullptr;
  return unchanged(*kept) ? kept : nullptr;
}

bool DescriptionCache::unchanged(const SceneDescription& description) const {
  // Source 0 is the scene file itself, which find() has already compared.
  for (std::size_t i = 1; i < description.sources.size(); ++i) {
    const SourceFile& source = description.sources[i];
    try {
      if (read_content_text(content_dir_ / source.file, source.file) != source.text) return false;
    } catch (const SceneFileError&) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const SceneDescription> DescriptionCache::keep(const std::string& text,
                                                               SceneDescription made) {
  made.sources.insert(made.sources.begin(), SourceFile{made.file, text});
  auto description = std::make_shared<const SceneDescription>(std::move(made));
  std::lock_guard lock(mutex_);
  entries_[description->file] = Entry{description};
  return description;
}

bool DescriptionCache::checked(const SceneDescription& description) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(description.file);
  // Compares addresses, so a description that keep() has since replaced does not pass for the new
  // one.
  return it != entries_.end() && it->second.description.get() == &description && it->second.checked;
}

void DescriptionCache::mark_checked(const SceneDescription& description) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(description.file);
  if (it != entries_.end() && it->second.description.get() == &description) {
    it->second.checked = true;
  }
}

}  // namespace curb
