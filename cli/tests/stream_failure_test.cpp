// Standard streams that fail: input that cannot be read, output that cannot
// be written. zek-shape says so in one line and exits with 2, whatever the
// command; a batch stops at the first row its output does not take.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cli/console.h"
#include "cli/tests/cli_test_support.h"
#include "cli/tests/failing_streams.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

using test::FailingInput;
using test::FailingOutput;
using test::FailsWhen;
using test::ManyRows;
using test::run_on;
using test::status_of;
using test_support::utf8;

constexpr std::string_view HEADING = "material,image,shap,error\n";

// Output that takes nothing: every command's output fails when flushed at the end.
struct OutputRow {
  std::string_view name;
  std::vector<std::string_view> arguments;
  std::string_view input;
  int error;
  std::string_view message;
};

class OutputFailureTest : public ::testing::TestWithParam<OutputRow> {};

TEST_P(OutputFailureTest, SaysWhyInOneLineAndExitsWithTwo) {
  const OutputRow& row = GetParam();
  std::istringstream in{std::string(row.input)};
  FailingOutput full(0, row.error);
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(run_on(row.arguments, in, out, err), status_of(ExitCode::io_error));
  EXPECT_EQ(err.str(), row.message);
  EXPECT_EQ(full.taken(), "");
}

constexpr std::string_view FULL_DISK =
    "zek-shape: cannot write standard output: No space left on device\n";
constexpr std::string_view BROKEN_PIPE = "zek-shape: cannot write standard output: Broken pipe\n";
constexpr std::string_view CLOSED =
    "zek-shape: cannot write standard output: Bad file descriptor\n";

const OutputRow OUTPUT_ROWS[] = {
    {"list", {"--list"}, "", ENOSPC, FULL_DISK},
    {"look_up", {"Weapon2.wzl", "1200"}, "", ENOSPC, FULL_DISK},
    {"reverse", {"--reverse", "Hum4.wzl", "209"}, "", EPIPE, BROKEN_PIPE},
    {"help", {"--help"}, "", ENOSPC, FULL_DISK},
    {"version", {"--version"}, "", EBADF, CLOSED},
    {"batch", {"--batch"}, "Weapon2.wzl,1200\n", EPIPE, BROKEN_PIPE},
    {"empty_batch", {"--batch"}, "", ENOSPC, FULL_DISK},
    // trouble outranks a failed look-up
    {"batch_with_a_bad_row", {"--batch"}, "Hum5.wzl,2400\n", ENOSPC, FULL_DISK},
};
INSTANTIATE_TEST_SUITE_P(Commands, OutputFailureTest, ::testing::ValuesIn(OUTPUT_ROWS),
                         test_support::RowName());

// A long batch into output that stops taking rows: the batch stops soon after,
// not after reading all of its input, and says so once. The output's first
// part is what a working batch writes.
struct LongBatchRow {
  std::string_view name;
  std::size_t capacity;
  int error;
  std::string_view message;
};

class LongBatchTest : public ::testing::TestWithParam<LongBatchRow> {};

TEST_P(LongBatchTest, StopsSoonAfterTheFirstFailedWrite) {
  const LongBatchRow& row = GetParam();
  constexpr std::string_view ROW_OUT = "Hum.wzl,0,1,\n";
  constexpr std::size_t ROWS = 1'000'000;
  ManyRows rows("Hum.wzl,0\n", ROWS);
  std::istream in(&rows);
  FailingOutput output(row.capacity, row.error);
  std::ostream out(&output);
  std::ostringstream err;

  EXPECT_EQ(run_on({"--batch"}, in, out, err), status_of(ExitCode::io_error));
  EXPECT_EQ(err.str(), row.message);
  // At most what fills the capacity and one buffer more, and the row in hand.
  EXPECT_LE(rows.rows_read, (row.capacity + test::FILE_BUFFER_SIZE) / ROW_OUT.size() + 1);
  std::string expected(HEADING);
  while (expected.size() < output.taken().size()) expected.append(ROW_OUT);
  EXPECT_EQ(output.taken(), expected.substr(0, output.taken().size()));
}

const LongBatchRow LONG_BATCH_ROWS[] = {
    {"full_disk_at_once", 0, ENOSPC, FULL_DISK},
    {"broken_pipe_after_a_few_buffers", 3 * test::FILE_BUFFER_SIZE, EPIPE, BROKEN_PIPE},
};
INSTANTIATE_TEST_SUITE_P(Outputs, LongBatchTest, ::testing::ValuesIn(LONG_BATCH_ROWS),
                         test_support::RowName());

// Answers that cannot be delivered are reported at once, not after the next
// row arrives: at a terminal the user would be left typing rows for nothing.
// Here the next read would fail, so waiting for it shows as the wrong message.
TEST(BatchStreamFailureTest, FailedFlushIsReportedBeforeReadingOn) {
  FailingInput nothing_more("", EIO);
  std::istream in(&nothing_more);
  FailingOutput broken(0, EPIPE);
  std::ostream out(&broken);
  std::ostringstream err;
  EXPECT_EQ(run_on({"--batch"}, in, out, err), status_of(ExitCode::io_error));
  EXPECT_EQ(err.str(), BROKEN_PIPE);
}

// A batch whose input fails: the rows answered before the failure are kept,
// then one line says why, and the status is 2 even after a bad row.
struct InputRow {
  std::string_view name;
  std::string_view input_before_failure;
  int error;
  FailsWhen when;
  std::string out_after_heading;
  std::string_view message;
};

class InputFailureTest : public ::testing::TestWithParam<InputRow> {};

TEST_P(InputFailureTest, KeepsTheAnsweredRowsAndSaysWhy) {
  const InputRow& row = GetParam();
  FailingInput failing(std::string(row.input_before_failure), row.error, row.when);
  std::istream in(&failing);
  // Room for all: what it has taken is what was flushed.
  FailingOutput output(1 << 20, ENOSPC);
  std::ostream out(&output);
  std::ostringstream err;
  EXPECT_EQ(run_on({"--batch"}, in, out, err), status_of(ExitCode::io_error));
  EXPECT_EQ(output.taken(), std::string(HEADING) + row.out_after_heading);
  EXPECT_EQ(err.str(), row.message);
}

const InputRow INPUT_ROWS[] = {
    {"closed", "", EBADF, FailsWhen::read, "",
     "zek-shape: cannot read standard input: Bad file descriptor\n"},
    {"directory", "", EISDIR, FailsWhen::read, "",
     "zek-shape: cannot read standard input: Is a directory\n"},
    {"after_two_rows", "Weapon2.wzl,1200\nHum4.wzl,11375\n", EIO, FailsWhen::read,
     "Weapon2.wzl,1200,101,\nHum4.wzl,11375,209,\n",
     "zek-shape: cannot read standard input: Input/output error\n"},
    {"after_a_bad_row", "Hum5.wzl,2400\n", EIO, FailsWhen::read,
     "Hum5.wzl,2400,," + utf8(u8"请输入 0-2399 之间的数值！") + "\n",
     "zek-shape: cannot read standard input: Input/output error\n"},
    {"inside_a_row_answers_no_part_of_it", "Weapon2.wzl,12", EIO, FailsWhen::read, "",
     "zek-shape: cannot read standard input: Input/output error\n"},
    {"when_asked_what_is_waiting", "Weapon2.wzl,1200\n", EIO, FailsWhen::asked_what_is_waiting,
     "Weapon2.wzl,1200,101,\n", "zek-shape: cannot read standard input: Input/output error\n"},
};
INSTANTIATE_TEST_SUITE_P(Inputs, InputFailureTest, ::testing::ValuesIn(INPUT_ROWS),
                         test_support::RowName());

// Standard error that cannot be written: a message lost makes the status 2;
// a command with nothing to say is not troubled by it.
struct ErrorStreamRow {
  std::string_view name;
  std::vector<std::string_view> arguments;
  bool output_fails;
  ExitCode code;
};

class ErrorStreamTest : public ::testing::TestWithParam<ErrorStreamRow> {};

TEST_P(ErrorStreamTest, LostMessageMakesTheStatusTwo) {
  const ErrorStreamRow& row = GetParam();
  std::istringstream in;
  std::ostringstream working_out;
  FailingOutput failing_out(0, ENOSPC);
  std::ostream out(row.output_fails ? static_cast<std::streambuf*>(&failing_out)
                                    : working_out.rdbuf());
  FailingOutput closed_err(0, EBADF);
  std::ostream err(&closed_err);
  EXPECT_EQ(run_on(row.arguments, in, out, err), status_of(row.code));
}

const ErrorStreamRow ERROR_STREAM_ROWS[] = {
    {"failed_look_up", {"Hum5.wzl", "2400"}, false, ExitCode::io_error},
    {"output_fails_too", {"--list"}, true, ExitCode::io_error},
    {"look_up_with_nothing_to_say", {"Weapon2.wzl", "1200"}, false, ExitCode::success},
};
INSTANTIATE_TEST_SUITE_P(Calls, ErrorStreamTest, ::testing::ValuesIn(ERROR_STREAM_ROWS),
                         test_support::RowName());

#ifdef _WIN32
// Windows' C runtime reads a Windows error it has no number for as EINVAL, and
// leaves the Windows error in _doserrno: that error is the reason then, read
// as a Windows error code, and said in UTF-8 without the system's full stop.
TEST(WindowsReasonTest, EinvalGivesTheWindowsErrorAndOtherNumbersStay) {
  constexpr int PIPE_NOT_CONNECTED = 233;  // ERROR_PIPE_NOT_CONNECTED
  _doserrno = PIPE_NOT_CONNECTED;
  EXPECT_EQ(stream_error(std::error_code(EINVAL, std::generic_category())),
            std::error_code(PIPE_NOT_CONNECTED, std::system_category()));
  EXPECT_EQ(stream_error(std::error_code(ENOSPC, std::generic_category())),
            std::error_code(ENOSPC, std::generic_category()));
  _doserrno = 0;
  EXPECT_EQ(stream_error(std::error_code(EINVAL, std::generic_category())),
            std::error_code(EINVAL, std::generic_category()));

  const std::string text = reason_text(std::error_code(PIPE_NOT_CONNECTED, std::system_category()));
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of(".\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("Windows error", 0), std::string::npos) << text;
  EXPECT_EQ(reason_text(std::error_code(EBADF, std::generic_category())), "Bad file descriptor");
}
#endif

}  // namespace
}  // namespace cli
