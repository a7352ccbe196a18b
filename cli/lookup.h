#pragma once
// One question as the user typed it, answered: the single look-ups and every
// batch row go through here, so they agree on every rule and message.

#include <string>
#include <string_view>

#include "cli/exit_code.h"

namespace cli {

struct Answer {
  ExitCode code;
  std::string text;  // the answer on success, else the message saying why there is none
};

// "101" for Weapon2.wzl and 1200.
Answer shape_of_image(std::string_view material_name, std::string_view image_text);

// "10800-11375" for Hum4.wzl and 209.
Answer images_of_shape(std::string_view material_name, std::string_view shape_text);

}  // namespace cli
