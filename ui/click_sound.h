#pragma once
// The one click player both image buttons share (the sound device is one).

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
};

}  // namespace ui
