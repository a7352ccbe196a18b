#pragma once
// A caption on a vertical three-colour gradient, raised by a white copy of the
// caption one pixel right and down, inside a one-pixel black border. A QLabel
// underneath, so that screen readers read the caption and learn which control
// it names (its buddy).

#include <QLabel>

#include "ui/controls/rgb.h"

namespace ui {

struct LabelColours {
  Rgb top, middle, bottom;
};

class PaintedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit PaintedLabel(const LabelColours& colours, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LabelColours colours_;
};

}  // namespace ui
