#include "ui/controls/painted_label.h"

#include <QPainter>

namespace ui {
namespace {

// Row y of a gradient through three colours over `height` rows, computed per
// row with integer segments (not interpolated by the paint engine), so every
// row has one exact colour.
Rgb gradient_row_colour(const LabelColours& colours, int height, int y) {
  const Rgb stops[] = {colours.top, colours.middle, colours.bottom};
  const int segment = height / 2;
  if (segment == 0) return colours.top;
  const int i = y / segment;
  if (i >= 2) return colours.bottom;
  const double f = static_cast<double>(y % segment) / segment;
  auto channel = [f](int from, int to) { return from + static_cast<int>(f * (to - from)); };
  return {channel(stops[i].r, stops[i + 1].r), channel(stops[i].g, stops[i + 1].g),
          channel(stops[i].b, stops[i + 1].b)};
}

}  // namespace

PaintedLabel::PaintedLabel(const LabelColours& colours, QWidget* parent)
    : QLabel(parent), colours_(colours) {
  // Captions are read as they are, never as markup.
  setTextFormat(Qt::PlainText);
}

// Replaces QLabel's own painting entirely.
void PaintedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Whole pixels only: the border and rows stay sharp at any scale factor.
  painter.fillRect(rect(), Qt::black);
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  for (int y = 0; y < inner.height(); ++y) {
    const Rgb c = gradient_row_colour(colours_, inner.height(), y);
    painter.fillRect(inner.left(), inner.top() + y, inner.width(), 1, QColor(c.r, c.g, c.b));
  }

  constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine;
  painter.setPen(Qt::white);
  painter.drawText(inner.translated(1, 1), flags, text());
  painter.setPen(Qt::black);
  painter.drawText(inner, flags, text());
}

}  // namespace ui
