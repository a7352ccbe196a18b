// The ALSA player for real, without a sound card: ALSA's file plugin writes
// what the device is given into a FIFO the test reads, and holds the player
// busy until the test reads. The frames equal the clip's; a request while the
// clip plays is dropped; without a device every click is silent and quick.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sound/alsa_click_player.h"
#include "sound/wav.h"

namespace sound {
namespace {

using namespace std::chrono_literals;

std::vector<unsigned char> click_wav() {
  std::ifstream in(CLICK_WAV, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything the writer puts into the FIFO until it closes it.
std::vector<unsigned char> read_until_closed(const std::string& fifo) {
  std::vector<unsigned char> bytes;
  const int fd = open(fifo.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  unsigned char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  close(fd);
  return bytes;
}

// Asks until the player takes a click again (or a generous bound passes).
bool accepts_again(ClickPlayer& player) {
  for (auto waited = 0ms; waited < 10s; waited += 5ms) {
    if (player.play()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

class AlsaClickPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zek-click-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    fifo_ = (dir_ / "device").string();
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file_device() const { return "file:FILE=" + fifo_ + ",FORMAT=raw"; }

  std::filesystem::path dir_;
  std::string fifo_;
};

TEST_F(AlsaClickPlayerTest, SilentBeforeItIsPrepared) {
  AlsaClickPlayer player(file_device(), click_wav);
  EXPECT_FALSE(player.play());
}

TEST_F(AlsaClickPlayerTest, WritesTheClipsFramesAndDropsRequestsMeanwhile) {
  const auto expected = read_wav(click_wav());
  ASSERT_TRUE(expected);
  AlsaClickPlayer player(file_device(), click_wav);
  player.prepare();

  ASSERT_TRUE(player.play());
  // The device cannot take the clip until the test reads: it still plays.
  EXPECT_FALSE(player.play());
  EXPECT_FALSE(player.play());
  EXPECT_EQ(read_until_closed(fifo_), expected->frames);

  // Played out: the next click plays again, the whole clip once more.
  ASSERT_TRUE(accepts_again(player));
  EXPECT_EQ(read_until_closed(fifo_), expected->frames);
}

TEST_F(AlsaClickPlayerTest, WithoutADeviceClicksAreSilentAndQuick) {
  // What ALSA would say about the missing device must not reach standard error.
  std::fflush(stderr);
  const int saved_stderr = dup(STDERR_FILENO);
  const std::string captured = (dir_ / "stderr").string();
  const int capture = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, STDERR_FILENO);
  {
    AlsaClickPlayer player("no_such_alsa_device", click_wav);
    player.prepare();
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(accepts_again(player));
  }
  std::fflush(stderr);
  dup2(saved_stderr, STDERR_FILENO);
  close(saved_stderr);
  close(capture);
  EXPECT_EQ(std::filesystem::file_size(captured), 0u);
}

TEST_F(AlsaClickPlayerTest, AClipThatIsNotAWavStaysSilent) {
  AlsaClickPlayer player(file_device(), [] { return std::vector<unsigned char>{'n', 'o'}; });
  player.prepare();
  EXPECT_TRUE(player.play());
  // Nothing opens the device: the player is free again without the test reading.
  EXPECT_TRUE(accepts_again(player));
}

}  // namespace
}  // namespace sound
