#pragma once
// The interface is Simplified Chinese whatever the system locale.

class QTranslator;

namespace app {

// Before the application object exists: the platform's default fonts are
// matched for Simplified Chinese (fontconfig otherwise picks a Latin face
// whose wide letters do not fit the narrow boxes, with Chinese as fallback).
// A language the user set for fontconfig explicitly is left alone.
void prefer_chinese_fonts();

// Installs Qt's own zh_CN texts, so standard buttons read 是/否/确定.
void load_chinese_translation(QTranslator& translator);

}  // namespace app
