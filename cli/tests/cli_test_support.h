#pragma once
// Running zek-shape on streams, as the tests do.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_code.h"
#include "cli/run.h"

namespace cli::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The status zek-shape returns for these arguments (the program name is
// added) on these streams.
inline int run_on(const std::vector<std::string_view>& arguments, std::istream& in,
                  std::ostream& out, std::ostream& err) {
  std::vector<std::string> texts{"zek-shape"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<const char*> argv;
  for (const std::string& text : texts) argv.push_back(text.c_str());
  return run(static_cast<int>(argv.size()), argv.data(), in, out, err);
}

// What zek-shape prints and returns for these arguments with `input` as its
// standard input.
inline Outcome run_with(const std::vector<std::string_view>& arguments,
                        std::string_view input = {}) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_on(arguments, in, out, err);
  return {status, out.str(), err.str()};
}

constexpr int status_of(ExitCode code) { return static_cast<int>(code); }

}  // namespace cli::test
