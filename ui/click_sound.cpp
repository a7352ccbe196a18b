#include "ui/click_sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "res/resources.h"
#include "ui/qt_text.h"

namespace ui {
namespace {

constexpr qint64 CLIP_MS = res::CLICK_MS;

}  // namespace

ClickSound::ClickSound(QObject* parent) : QObject(parent) {}

void ClickSound::load() {
  if (player_) return;
  has_audio_output_ = !QMediaDevices::audioOutputs().isEmpty();
  player_ = new QSoundEffect(this);
  player_->setSource(QUrl(QStringLiteral("qrc") + qt_text(res::CLICK_SOUND)));
}

void ClickSound::request() {
  ++requests_;
  if (!player_ || still_playing()) return;
  ++started_;
  since_start_.start();
  if (has_audio_output_) player_->play();
}

// The clip's own length decides "still playing" even with no device, where the
// player reports playing for ever after its first start.
bool ClickSound::still_playing() const {
  if (since_start_.isValid() && !since_start_.hasExpired(CLIP_MS)) return true;
  return has_audio_output_ && player_->isPlaying();
}

}  // namespace ui
