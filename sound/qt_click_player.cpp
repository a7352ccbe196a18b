#include "sound/qt_click_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "res/resources.h"

namespace sound {

std::unique_ptr<ClickPlayer> make_click_player() { return std::make_unique<QtClickPlayer>(); }

QtClickPlayer::QtClickPlayer() = default;
QtClickPlayer::~QtClickPlayer() = default;

void QtClickPlayer::prepare() {
  if (effect_) return;
  has_audio_output_ = !QMediaDevices::audioOutputs().isEmpty();
  effect_ = std::make_unique<QSoundEffect>();
  const std::string_view clip = res::CLICK_SOUND;
  effect_->setSource(QUrl(QStringLiteral("qrc") +
                          QString::fromUtf8(clip.data(), static_cast<qsizetype>(clip.size()))));
}

bool QtClickPlayer::play() {
  if (!effect_ || still_playing()) return false;
  since_start_.start();
  if (has_audio_output_) effect_->play();
  return true;
}

// The clip's own length decides "still playing" even with no device, where
// QSoundEffect reports playing for ever after its first start.
bool QtClickPlayer::still_playing() const {
  if (since_start_.isValid() && !since_start_.hasExpired(res::CLICK_MS)) return true;
  return has_audio_output_ && effect_->isPlaying();
}

}  // namespace sound
