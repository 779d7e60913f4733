#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace curb::console {

// The console's answers keep their keys in the order written: "ok" first.
using Answer = nlohmann::ordered_json;

// Whole numbers and finite numbers written in decimal, nothing else on the
// word; a ConsoleError naming `what` otherwise.
std::int64_t parse_int(std::string_view text, std::string_view what);
double parse_number(std::string_view text, std::string_view what);
// A number that fits the single precision the scene keeps.
float parse_float(std::string_view text, std::string_view what);
// A JSON argument; a ConsoleError naming `what` and the parser's complaint.
nlohmann::json parse_json(std::string_view text, std::string_view what);

// A value held in single precision, as the shortest decimal that reads back to
// it: 0.1f answers 0.1, not 0.10000000149011612.
double short_float(float value);
Answer vec_answer(glm::vec3 v);
// `value` with every number that fits a float exactly shortened as above: how
// field values, which are almost all floats, are answered.
Answer shorten_floats(const nlohmann::json& value);

}  // namespace curb::console
