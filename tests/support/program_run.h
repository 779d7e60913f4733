#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace curb::testing {

// A finished run of a program: its exit code and what it printed.
struct ProgramRun {
  int code = -1;
  std::string out;

  // Standard output's lines read as JSON, skipping none.
  std::vector<nlohmann::json> json_lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

// Runs `command` through the shell (fixed test strings, quoted by the test),
// standard error to `error_file`, or along with standard output when none.
inline ProgramRun run_program(const std::string& command, const std::string& error_file = "") {
  ProgramRun run;
  const std::string errors = error_file.empty() ? " 2>&1" : " 2>'" + error_file + "'";
  FILE* pipe = popen((command + errors).c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace curb::testing
