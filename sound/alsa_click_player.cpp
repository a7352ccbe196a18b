/*
 * Plays the embedded click through ALSA on a worker thread of the player. prepare() starts the
 * worker once. The worker loads the library through Alsa, reads and parses the WAV, and then
 * sleeps on wake_ until play() sets requested_ or the destructor sets stopping_. play() sets
 * busy_, and the worker clears it only after the clip has been written and drained, so a play()
 * made in that time returns false. The library is loaded, used and unloaded only on the worker.
 */
#include "sound/alsa_click_player.h"

#include <dlfcn.h>

#include <optional>

#include "sound/embedded_clip.h"
#include "sound/wav.h"

namespace sound {
namespace {

// The part of ALSA's interface the player uses, with the values of its enums.
struct snd_pcm_t;
constexpr int PLAYBACK = 0;        // SND_PCM_STREAM_PLAYBACK
constexpr int S16_LE = 2;          // SND_PCM_FORMAT_S16_LE
constexpr int RW_INTERLEAVED = 3;  // SND_PCM_ACCESS_RW_INTERLEAVED
constexpr unsigned LATENCY_US = 50'000;
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// ALSA reports every failure on standard error; the program writes nothing there.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

class Alsa {
 public:
  Alsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (library_ == nullptr) return;
    auto* set_error_handler =
        reinterpret_cast<int (*)(ErrorHandler)>(symbol("snd_lib_error_set_handler"));
    open = reinterpret_cast<decltype(open)>(symbol("snd_pcm_open"));
    set_params = reinterpret_cast<decltype(set_params)>(symbol("snd_pcm_set_params"));
    writei = reinterpret_cast<decltype(writei)>(symbol("snd_pcm_writei"));
    recover = reinterpret_cast<decltype(recover)>(symbol("snd_pcm_recover"));
    drain = reinterpret_cast<decltype(drain)>(symbol("snd_pcm_drain"));
    close = reinterpret_cast<decltype(close)>(symbol("snd_pcm_close"));
    free_configuration_ =
        reinterpret_cast<decltype(free_configuration_)>(symbol("snd_config_update_free_global"));
    if (set_error_handler) set_error_handler(ignore_alsa_error);
    // The error handler counts as required, so the player never uses a library that could still
    // write to standard error. free_configuration_ is optional.
    usable_ = set_error_handler && open && set_params && writei && recover && drain && close;
  }
  ~Alsa() {
    if (library_ == nullptr) return;
    // ALSA keeps the configuration it parsed in its globals: once the library
    // is unloaded nothing could free it any more.
    if (free_configuration_) free_configuration_();
    dlclose(library_);
  }
  Alsa(const Alsa&) = delete;
  Alsa& operator=(const Alsa&) = delete;

  bool usable() const { return usable_; }

  int (*open)(snd_pcm_t**, const char*, int, int) = nullptr;
  int (*set_params)(snd_pcm_t*, int, int, unsigned, unsigned, int, unsigned) = nullptr;
  long (*writei)(snd_pcm_t*, const void*, unsigned long) = nullptr;
  int (*recover)(snd_pcm_t*, int, int) = nullptr;
  int (*drain)(snd_pcm_t*) = nullptr;
  int (*close)(snd_pcm_t*) = nullptr;

 private:
  void* symbol(const char* name) const { return dlsym(library_, name); }

  void* library_;
  int (*free_configuration_)() = nullptr;
  bool usable_ = false;
};

// Opens the device, writes the whole clip and waits until it has been played.
void play_clip(const Alsa& alsa, const std::string& device, const PcmClip& clip) {
  snd_pcm_t* pcm = nullptr;
  // If the device cannot be opened there is nothing to close, and the click stays silent.
  if (alsa.open(&pcm, device.c_str(), PLAYBACK, 0) < 0) return;
  if (alsa.set_params(pcm, S16_LE, RW_INTERLEAVED, static_cast<unsigned>(clip.channels),
                      static_cast<unsigned>(clip.sample_rate), 1, LATENCY_US) == 0) {
    const unsigned char* next = clip.frames.data();
    long left = clip.frame_count();
    while (left > 0) {
      long written = alsa.writei(pcm, next, static_cast<unsigned long>(left));
      // With its silent flag set, recover tries to bring the stream back after an error. A
      // negative result abandons the rest of the clip.
      if (written < 0) written = alsa.recover(pcm, static_cast<int>(written), 1);
      if (written < 0) break;
      left -= written;
      // writei counts frames, not bytes, so the pointer moves on by the frames written times the
      // clip's frame size.
      next += written * clip.bytes_per_frame();
    }
    // Only a fully written clip is drained, so busy_ stays set until it has played. After an error
    // the device is just closed.
    if (left == 0) alsa.drain(pcm);
  }
  alsa.close(pcm);
}

}  // namespace

std::unique_ptr<ClickPlayer> make_click_player() {
  return std::make_unique<AlsaClickPlayer>("default", embedded_click_wav);
}

AlsaClickPlayer::AlsaClickPlayer(std::string device, ClipSource clip)
    : device_(std::move(device)), clip_(std::move(clip)) {}

AlsaClickPlayer::~AlsaClickPlayer() {
  // Without prepare() no worker exists, so there is nothing to stop.
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing its predicate and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void AlsaClickPlayer::prepare() {
  // At most one worker is started, and later calls do nothing.
  if (!worker_.joinable()) worker_ = std::thread([this] { run(clip_); });
}

bool AlsaClickPlayer::play() {
  bool idle = false;
  // Fails before prepare() or while busy_ is set. The exchange claims the player atomically, so
  // two callers cannot both get true.
  if (!worker_.joinable() || !busy_.compare_exchange_strong(idle, true)) return false;
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
  return true;
}

void AlsaClickPlayer::run(const ClipSource& source) {
  // Built here, so the library is loaded on the worker and unloaded when run returns.
  const Alsa alsa;
  const std::vector<unsigned char> file = source();
  const std::optional<PcmClip> clip = read_wav(file);
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      // Stopping takes precedence over a pending request, so a click requested just before
      // destruction is not played.
      if (stopping_) return;
      requested_ = false;
    }
    // A missing library or an unreadable clip goes straight to clearing busy_, which makes such
    // clicks silent and quick.
    if (alsa.usable() && clip) play_clip(alsa, device_, *clip);
    busy_ = false;
  }
}

}  // namespace sound
