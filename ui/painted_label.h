#pragma once
// A caption on a vertical three-colour gradient, raised by a white copy of the
// caption one pixel right and down, inside a one-pixel black border. A QLabel
// underneath, so that screen readers read the caption and learn which control
// it names (its buddy).

#include <QLabel>

namespace ui {

struct Rgb {
  int r, g, b;
};

struct LabelColours {
  Rgb top, middle, bottom;
};

// The middle colours match the panel's image-number box.
inline constexpr LabelColours CLOTHES_LABEL_COLOURS{{255, 255, 255}, {0, 128, 0}, {255, 255, 255}};
inline constexpr LabelColours WEAPON_LABEL_COLOURS{{255, 255, 255}, {0, 136, 255}, {255, 255, 255}};
inline constexpr LabelColours TITLE_LABEL_COLOURS{{192, 192, 192}, {0, 0, 0}, {192, 192, 192}};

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
