#pragma once
// Running zek-shape's commands on string streams, as the tests do.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/exit_code.h"

namespace cli::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// What zek-shape prints and returns for these arguments (the program name is
// added) with `input` as its standard input.
inline Outcome run_with(const std::vector<std::string_view>& arguments,
                        std::string_view input = {}) {
  std::vector<std::string> texts{"zek-shape"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<const char*> argv;
  for (const std::string& text : texts) argv.push_back(text.c_str());
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const int status = run(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

constexpr int status_of(ExitCode code) { return static_cast<int>(code); }

}  // namespace cli::test
