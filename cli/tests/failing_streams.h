#pragma once
// Stream buffers that fail as the standard streams' file buffers do, so that
// the program's handling of a failed read or write can be driven on streams.

#include <cerrno>
#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

namespace cli::test {

// libstdc++ holds this much of the standard output before writing it.
inline constexpr std::size_t FILE_BUFFER_SIZE = 8192;

// Output that takes `capacity` bytes, then fails each write as a full disk or
// a closed pipe does: nothing taken, errno set. Like a file's buffer it holds
// what it is given until it is full or flushed, so a short output fails when
// it is flushed.
class FailingOutput : public std::streambuf {
 public:
  FailingOutput(std::size_t capacity, int error) : capacity_(capacity), error_(error) {
    setp(held_.data(), held_.data() + held_.size());
  }

  const std::string& taken() const { return taken_; }

 protected:
  int_type overflow(int_type c) override {
    if (!hand_over()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return hand_over() ? 0 : -1; }

 private:
  bool hand_over() {
    const auto count = static_cast<std::size_t>(pptr() - pbase());
    if (taken_.size() + count > capacity_) {
      errno = error_;
      return false;
    }
    taken_.append(pbase(), count);
    setp(held_.data(), held_.data() + held_.size());
    return true;
  }

  std::string held_ = std::string(FILE_BUFFER_SIZE, '\0');
  std::string taken_;
  std::size_t capacity_;
  int error_;
};

// Where FailingInput fails: when read, or already when asked how much input
// is waiting (which a buffer may answer by asking the system).
enum class FailsWhen { read, asked_what_is_waiting };

// Input that hands out `text`, then fails as libstdc++'s file buffer does: it
// throws std::ios_base::failure with the errno of the read, a C error number,
// so in the generic category (the system category reads Windows error codes
// on Windows).
class FailingInput : public std::streambuf {
 public:
  FailingInput(std::string text, int error, FailsWhen when = FailsWhen::read)
      : text_(std::move(text)), error_(error), when_(when) {}

 protected:
  int_type underflow() override {
    if (handed_out_ || text_.empty()) fail();
    handed_out_ = true;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_.front());
  }

  std::streamsize showmanyc() override {
    if (when_ == FailsWhen::asked_what_is_waiting && handed_out_) fail();
    return 0;
  }

 private:
  [[noreturn]] void fail() const {
    throw std::ios_base::failure("read failed", std::error_code(error_, std::generic_category()));
  }

  std::string text_;
  int error_;
  FailsWhen when_;
  bool handed_out_ = false;
};

// Input of `count` copies of `row`, always ready as a file is; counts the
// rows handed out.
class ManyRows : public std::streambuf {
 public:
  ManyRows(std::string row, std::size_t count) : row_(std::move(row)), left_(count) {}

  std::size_t rows_read = 0;

 protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    --left_;
    ++rows_read;
    setg(row_.data(), row_.data(), row_.data() + row_.size());
    return traits_type::to_int_type(row_.front());
  }

  std::streamsize showmanyc() override { return left_ > 0 ? 1 : -1; }

 private:
  std::string row_;
  std::size_t left_;
};

}  // namespace cli::test
