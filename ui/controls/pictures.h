#pragma once
// Loading the generated pictures by their named format only: left to guess,
// Qt loads every image plugin (gif, ico, jpeg…) to ask each of them first.

#include <QImage>
#include <QImageReader>
#include <QResource>

#include "res/resources.h"
#include "ui/controls/qt_text.h"

namespace ui {

inline QImage load_picture(const res::Picture& picture) {
  QImageReader reader(qt_text(picture.path), picture.format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The icon's pixel art, from its bare pixels; null if they are missing.
inline QImage load_icon_art() {
  const QByteArray pixels = QResource(qt_text(res::ICON_ART)).uncompressedData();
  constexpr int size = res::ICON_ART_SIZE;
  if (pixels.size() != size * size * 4) return {};
  return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                QImage::Format_RGBX8888)
      .copy();
}

}  // namespace ui
