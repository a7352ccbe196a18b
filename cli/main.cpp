// zek-shape: Shap values from the command line. The work is in cli/run.h.

#include <iostream>

#include "cli/console.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  cli::use_utf8_console();
  // Unsynchronised standard streams buffer on their own: a batch reads and writes in blocks.
  std::ios::sync_with_stdio(false);
  return cli::run(argc, argv, std::cin, std::cout, std::cerr);
}
