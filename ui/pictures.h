#pragma once
// Loading the generated pictures by their named format only: left to guess,
// Qt loads every image plugin (gif, ico, jpeg…) to ask each of them first.

#include <QImage>
#include <QImageReader>

#include "res/resources.h"
#include "ui/qt_text.h"

namespace ui {

inline QImage load_picture(const res::Picture& picture) {
  QImageReader reader(qt_text(picture.path), picture.format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace ui
