#pragma once
// Bytes written straight into room the output sink has already made (OutputSink::Put), with the
// same operations as the sink itself, so that one piece of writer code serves both. It checks no
// capacity and keeps its place in a plain pointer: the compiler holds that in a register, where
// the sink's own position would be stored back after every byte (a char store may alias it).
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zemat {

class InPlaceText {
 public:
  explicit InPlaceText(char* at) : at_(at) {}

  void Append(std::string_view bytes) {
    CopyBytes(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void Append(char byte) { *at_++ = byte; }
  // `count` copies of `byte`. A short fill (a cell padded to its column) writes 16 bytes in two
  // stores and moves on by `count`: whatever comes next overwrites the rest, so a piece that
  // pads must leave 16 bytes beyond its bound.
  void AppendFill(size_t count, char byte) {
    if (count <= 16) {
      const uint64_t bytes = 0x0101010101010101u * static_cast<unsigned char>(byte);
      std::memcpy(at_, &bytes, 8);
      std::memcpy(at_ + 8, &bytes, 8);
    } else {
      std::memset(at_, byte, count);
    }
    at_ += count;
  }
  // The decimal digits of `value` (at most 20 bytes).
  void AppendNumber(int64_t value) { at_ = std::to_chars(at_, at_ + 20, value).ptr; }
  void AddLine(std::string_view line) {
    Append(line);
    Append(std::string_view("\r\n", 2));
  }
  char* End() const { return at_; }
  void SetEnd(char* at) { at_ = at; }

  // Copies n bytes; most pieces are a cell of a few bytes, which two overlapping loads and
  // stores copy faster than a call of memcpy.
  static void CopyBytes(char* to, const char* from, size_t n) {
    if (n >= 8) {
      if (n > 16) [[unlikely]] {
        CopyLong(to, from, n);
        return;
      }
      uint64_t head, tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + n - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
      uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + n - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
      const char first = from[0], middle = from[n / 2], last = from[n - 1];
      to[0] = first;
      to[n / 2] = middle;
      to[n - 1] = last;
    }
  }

 private:
  // Out of the way of the short copies: a call there would make the compiler keep the writer's
  // position in memory instead of a register.
  [[gnu::noinline, gnu::cold]] static void CopyLong(char* to, const char* from, size_t n) { std::memcpy(to, from, n); }

  char* at_;
};

}  // namespace zemat
