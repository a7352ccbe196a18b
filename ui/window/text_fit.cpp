#include "ui/window/text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

namespace ui {
namespace {

// QLineEdit keeps this many pixels between its text margins and its text line.
constexpr int LINE_EDIT_PADDING = 2;
// Chinese glyphs stay legible down to about here; a text is not shrunk further.
constexpr int SMALLEST_PIXEL_SIZE = 8;

// The text's advance or its ink, whichever reaches further, and the pixel
// QLineEdit adds for the caret: a text that takes more is scrolled and cut at
// the line's ends instead of being centred.
int needed_width(const QFontMetrics& metrics, const QString& text) {
  const QRect ink = metrics.boundingRect(text);
  return std::max(metrics.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left()) + 1;
}

int line_width(const QLineEdit& box) {
  const int edge = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
  const QMargins margins = box.textMargins();
  return box.width() - 2 * edge - margins.left() - margins.right() - 2 * LINE_EDIT_PADDING;
}

// `font` when the text fits; otherwise the largest smaller pixel size that fits.
QFont font_to_fit(const QFont& font, const QString& text, const QLineEdit& box) {
  const int width = line_width(box);
  if (needed_width(QFontMetrics(font, &box), text) <= width) return font;
  QFont smaller = font;
  for (int size = QFontInfo(font).pixelSize() - 1; size >= SMALLEST_PIXEL_SIZE; --size) {
    smaller.setPixelSize(size);
    if (needed_width(QFontMetrics(smaller, &box), text) <= width) break;
  }
  return smaller;
}

void fit(QLineEdit& box) {
  box.setFont(QFont());  // back to the inherited font, which the next text may need
  const QFont fitted = font_to_fit(box.font(), box.text(), box);
  if (fitted != box.font()) box.setFont(fitted);
}

}  // namespace

void keep_texts_whole(QLineEdit& box) {
  QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { fit(box); });
  fit(box);
}

}  // namespace ui
