#pragma once
// The interface is Simplified Chinese whatever the system locale.

class QTranslator;

namespace app {

// Before the application object exists: the platform's default fonts are
// matched for Simplified Chinese (fontconfig otherwise picks a Latin face
// whose wide letters do not fit the narrow boxes, with Chinese as fallback).
// A language the user set for fontconfig explicitly is left alone.
void prefer_chinese_fonts();

// After the application object exists: on Windows the interface asks for a
// Chinese Windows' own interface fonts at the system's size, whatever the
// system's language (an English Windows' Segoe UI has no Chinese, and its
// fallback for Chinese is its choice, not ours). Elsewhere fontconfig has
// done this already (prefer_chinese_fonts).
void use_chinese_interface_font();

// After the application object has applied the environment's locale: a
// character set other than UTF-8 (LANG=C, zh_CN.GB18030) is replaced by UTF-8.
// Xlib encodes the window titles that older window managers and X tools read
// (WM_NAME) in it; in "C" they carry the title's UTF-8 bytes as Latin-1.
void use_utf8_characters();

// Installs Qt's own zh_CN texts, so standard buttons read 是/否/确定.
void load_chinese_translation(QTranslator& translator);

}  // namespace app
