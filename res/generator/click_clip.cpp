#include "click_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "res/resources.h"

namespace resgen {
namespace {

constexpr int SAMPLE_RATE = res::CLICK_SAMPLE_RATE;
constexpr int CHANNELS = res::CLICK_CHANNELS;
constexpr int FRAMES = res::CLICK_FRAMES;
constexpr double ATTACK_S = 0.0006;
constexpr double FADE_OUT_S = 0.020;
constexpr double PEAK = 0.70;  // of full scale, leaving headroom

// Damped sine partials: frequency (Hz), amplitude, decay time constant (s).
struct Partial {
  double hz, amplitude, decay_s;
};
constexpr std::array<Partial, 3> PARTIALS{{
    {2350.0, 0.55, 0.0070},  // the body of the tick
    {4120.0, 0.25, 0.0030},  // its bright edge
    {880.0, 0.20, 0.0110},   // a little weight underneath
}};
constexpr double NOISE_AMPLITUDE = 0.35;
constexpr double NOISE_DECAY_S = 0.0012;

// Reproducible noise (xorshift32), so every build makes the same clip.
class Noise {
 public:
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545f491u;
};

// Rises over the attack, falls to exactly zero over the fade-out.
double envelope(double t) {
  const double end = static_cast<double>(FRAMES - 1) / SAMPLE_RATE;
  double gain = std::min(1.0, t / ATTACK_S);
  if (t > end - FADE_OUT_S) {
    const double u = (end - t) / FADE_OUT_S;
    gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * u);
  }
  return gain;
}

}  // namespace

PcmClip synthesise_click() {
  std::array<double, FRAMES> wave{};
  std::array<double, FRAMES> gain{};
  Noise noise;
  double smoothed_noise = 0.0;
  for (std::size_t n = 0; n < FRAMES; ++n) {
    const double t = static_cast<double>(n) / SAMPLE_RATE;
    double v = 0.0;
    for (const Partial& p : PARTIALS)
      v += p.amplitude * std::exp(-t / p.decay_s) * std::sin(2.0 * std::numbers::pi * p.hz * t);
    // A one-pole low-pass takes the hiss out of the noise burst.
    smoothed_noise += 0.45 * (noise.next() - smoothed_noise);
    v += NOISE_AMPLITUDE * std::exp(-t / NOISE_DECAY_S) * smoothed_noise;
    gain[n] = envelope(t);
    wave[n] = v * gain[n];
  }

  // Remove the mean in proportion to the envelope, so the ends stay at zero.
  double sum = 0.0, gain_sum = 0.0;
  for (std::size_t n = 0; n < FRAMES; ++n) {
    sum += wave[n];
    gain_sum += gain[n];
  }
  for (std::size_t n = 0; n < FRAMES; ++n) wave[n] -= sum / gain_sum * gain[n];

  double peak = 0.0;
  for (double v : wave) peak = std::max(peak, std::abs(v));

  PcmClip clip{SAMPLE_RATE, CHANNELS, {}};
  clip.samples.reserve(FRAMES * CHANNELS);
  for (double v : wave) {
    const auto sample = static_cast<std::int16_t>(std::lround(v / peak * PEAK * 32767.0));
    for (int c = 0; c < CHANNELS; ++c) clip.samples.push_back(sample);
  }
  return clip;
}

}  // namespace resgen
