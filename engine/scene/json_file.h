#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace curb {

// The whole text of a content file; SceneFileError naming `shown_name` when it
// cannot be read.
std::string read_content_text(const std::filesystem::path& path, const std::string& shown_name);

// JSON with // and /* */ comments; SceneFileError with the line and column of a
// syntax error.
nlohmann::json parse_content_json(const std::string& text, const std::string& shown_name);

// A file name from content data ("scenes/menu.json") that stays inside the
// content folder: relative, no "..". Data never reaches files elsewhere.
bool is_content_relative(const std::string& name);

}  // namespace curb
