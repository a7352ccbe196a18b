#pragma once
// The one click player both image buttons share (the sound device is one).

#include <QElapsedTimer>
#include <QObject>

class QSoundEffect;

namespace ui {

class ClickSound : public QObject {
  Q_OBJECT
 public:
  explicit ClickSound(QObject* parent = nullptr);

  // Creates the player and loads the embedded clip. Called once the window is
  // first shown, so the first frame does not wait for the audio stack.
  void load();

  // Starts the click unless it is still playing (then the request is dropped).
  // Never blocks; silent when there is no audio device or before load().
  void request();

  // What the buttons asked for and what was started (the rest were dropped);
  // the player itself, null before load().
  int requests() const { return requests_; }
  int started() const { return started_; }
  const QSoundEffect* player() const { return player_; }

 private:
  bool still_playing() const;

  QSoundEffect* player_ = nullptr;
  bool has_audio_output_ = false;
  QElapsedTimer since_start_;
  int requests_ = 0;
  int started_ = 0;
};

}  // namespace ui
