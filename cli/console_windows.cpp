#include "cli/console.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace cli {

void use_utf8_console() { SetConsoleOutputCP(CP_UTF8); }

std::error_code stream_error(std::error_code c_library_reason) {
  // The C runtime sets _doserrno with the errno it maps a Windows error to.
  const unsigned long windows_error = _doserrno;
  if (c_library_reason == std::errc::invalid_argument && windows_error != 0)
    return {static_cast<int>(windows_error), std::system_category()};
  return c_library_reason;
}

// The system category's own text comes in the ANSI code page (GBK on a
// Chinese Windows): asked for in UTF-16 and written as UTF-8 instead.
std::string reason_text(const std::error_code& reason) {
  if (reason.category() != std::system_category()) return reason.message();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(reason.value()), 0, reinterpret_cast<wchar_t*>(&text), 0,
      nullptr);
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
  if (length == 0) return "Windows error " + std::to_string(reason.value());
  // Without the line end and the full stop the message ends with.
  constexpr std::wstring_view ENDING = L"\r\n .\u3002";
  int kept = static_cast<int>(length);
  while (kept > 0 && ENDING.find(text[kept - 1]) != std::wstring_view::npos) --kept;
  std::string utf8(static_cast<std::size_t>(
                       WideCharToMultiByte(CP_UTF8, 0, text, kept, nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, kept, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  return utf8;
}

}  // namespace cli
