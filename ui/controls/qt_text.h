#pragma once
// The core hands over UTF-8; the widgets speak QString.

#include <QString>
#include <string>
#include <string_view>

namespace ui {

inline QString qt_text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string core_text(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace ui

namespace ui {

// Multi-line boxes break lines at "\n"; the core joins lines with "\r\n".
inline QString multi_line_text(std::string_view utf8) {
  return qt_text(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace ui
