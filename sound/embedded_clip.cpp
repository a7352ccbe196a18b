/*
 * Reads the click WAV from the program's Qt resources into a byte vector, which is empty if the
 * resource cannot be opened.
 */
#include "sound/embedded_clip.h"

#include <QFile>
#include <QString>

#include "res/resources.h"

namespace sound {

std::vector<unsigned char> embedded_click_wav() {
  const std::string_view path = res::CLICK_SOUND;
  QFile file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

}  // namespace sound
