#pragma once

class QTranslator;

namespace app {

// Installs Qt's own zh_CN texts, so standard buttons read 是/否/确定 whatever
// the system locale.
void load_chinese_translation(QTranslator& translator);

}  // namespace app
