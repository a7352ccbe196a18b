// The Windows player's use of PlaySoundW, with the system call stood in for:
// the clip it hands over is the embedded WAV, played from memory,
// asynchronously and never cutting a click short; a refusal is a dropped
// click; nothing plays before prepare(); the player stops its clip before its
// memory goes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sound/embedded_clip.h"
#include "sound/windows_click_player.h"

namespace sound {
namespace {

struct PlaySoundCall {
  std::vector<unsigned char> sound_head;  // the first bytes the pointer shows
  bool null_sound = false;
  void* module = nullptr;
  unsigned long flags = 0;
};

std::vector<PlaySoundCall> calls;
int answer = 1;  // what the stand-in returns: TRUE, or FALSE while "playing"

int recording_play_sound(const wchar_t* sound, void* module, unsigned long flags) {
  PlaySoundCall call;
  call.null_sound = sound == nullptr;
  if (sound != nullptr) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
    call.sound_head.assign(bytes, bytes + 12);
  }
  call.module = module;
  call.flags = flags;
  calls.push_back(call);
  return answer;
}

class WindowsClickPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    answer = 1;
  }
};

TEST_F(WindowsClickPlayerTest, PlaysTheEmbeddedWavFromMemoryWithoutWaitingOrCuttingShort) {
  const std::vector<unsigned char> clip = embedded_click_wav();
  ASSERT_GE(clip.size(), 44u);
  auto player = make_windows_click_player(embedded_click_wav, recording_play_sound);
  player->prepare();
  EXPECT_TRUE(player->play());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sound_head, std::vector<unsigned char>(clip.begin(), clip.begin() + 12));
  EXPECT_EQ(0, std::memcmp(calls[0].sound_head.data(), "RIFF", 4));
  EXPECT_EQ(0, std::memcmp(calls[0].sound_head.data() + 8, "WAVE", 4));
  EXPECT_EQ(calls[0].module, nullptr);
  EXPECT_EQ(calls[0].flags, SND_MEMORY | SND_ASYNC | SND_NOSTOP | SND_NODEFAULT);
}

TEST_F(WindowsClickPlayerTest, ARefusalWhileTheClipPlaysIsADroppedClick) {
  auto player = make_windows_click_player(embedded_click_wav, recording_play_sound);
  player->prepare();
  answer = 0;
  EXPECT_FALSE(player->play());
  answer = 1;
  EXPECT_TRUE(player->play());
}

TEST_F(WindowsClickPlayerTest, SilentBeforePrepareAndWithoutAClip) {
  auto player = make_windows_click_player(embedded_click_wav, recording_play_sound);
  EXPECT_FALSE(player->play());
  auto clipless =
      make_windows_click_player([] { return std::vector<unsigned char>(); }, recording_play_sound);
  clipless->prepare();
  EXPECT_FALSE(clipless->play());
  EXPECT_TRUE(calls.empty());
}

TEST_F(WindowsClickPlayerTest, StopsItsClipBeforeItsMemoryGoes) {
  auto player = make_windows_click_player(embedded_click_wav, recording_play_sound);
  player->prepare();
  player->play();
  player.reset();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].null_sound);
  EXPECT_EQ(calls[1].flags, 0u);
}

}  // namespace
}  // namespace sound
