#include "ui/controls/image_button.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "res/resources.h"
#include "sound/click_player.h"
#include "ui/controls/pictures.h"

namespace ui {
namespace {

constexpr qreal CORNER_RADIUS = 4;  // an 8 x 8 corner ellipse

// The picture with its transparent colour, pure black, made see-through.
QImage keyed_picture(const res::Picture& picture) {
  QImage image = load_picture(picture).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qRed(line[x]) == 0 && qGreen(line[x]) == 0 && qBlue(line[x]) == 0) line[x] = 0;
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& normal_picture() {
  static const QImage picture = keyed_picture(res::BUTTON_NORMAL_PICTURE);
  return picture;
}

const QImage& hover_picture() {
  static const QImage picture = keyed_picture(res::BUTTON_HOVER_PICTURE);
  return picture;
}

// The pixel art enlarged by whole-pixel replication: the painter's own
// scaling can sample across pixel edges and smear the panel.
QImage at_device_scale(const QImage& picture, qreal ratio) {
  if (ratio == 1.0) return picture;
  QImage scaled = picture.scaled((QSizeF(picture.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

}  // namespace

ImageButton::ImageButton(sound::ClickPlayer& sound, QWidget* parent)
    : QAbstractButton(parent), sound_(sound) {
  // Taking the focus on a press lets an edit box finish its input before the click.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  connect(this, &QAbstractButton::clicked, this, [this] { sound_.play(); });
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool lit = hovered_ || isDown();
  if (lit) {
    // Outside the rounded corners the parent's face shows through.
    QPainterPath face;
    face.addRoundedRect(QRectF(rect()), CORNER_RADIUS, CORNER_RADIUS);
    painter.fillPath(face, Qt::black);
  } else {
    painter.fillRect(rect(), Qt::black);
  }

  const QImage& picture = lit ? hover_picture() : normal_picture();
  QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
  if (isDown()) at += QPoint(1, 1);
  painter.drawImage(at, at_device_scale(picture, painter.device()->devicePixelRatio()));
}

void ImageButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  const bool left_held = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  if (hovered_ || left_held || !window()->isActiveWindow()) return;
  hovered_ = true;
  sound_.play();
  update();
}

void ImageButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  hovered_ = false;
  update();
}

}  // namespace ui
