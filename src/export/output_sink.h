#pragma once
// Where a writer puts its document: one fixed buffer that is handed on to the document's target
// (the temporary file of the atomic save, or memory) whenever it fills, so that a document of any
// size costs the same memory. Text formats add lines (each ends in CR LF, the line end every
// reader of these files expects); binary formats append bytes.
//
// Every byte of a document passes Flush on its way out: a step that must see the whole byte
// stream (a change of text encoding) belongs in a ByteTarget that wraps the file's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "export/in_place_text.h"

namespace zemat {

// A failure inside the walk; what() is the reason shown to the user ("Permission denied").
class ExportFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the bytes of a document go.
class ByteTarget {
 public:
  virtual ~ByteTarget() = default;
  // Takes the bytes; throws ExportFailure with the reason when they cannot be kept.
  virtual void Write(std::string_view bytes) = 0;
};

// The document in memory: the clipboard's text, and documents wanted without a file.
class MemoryTarget final : public ByteTarget {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& Bytes() const { return bytes_; }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// The document's file through an AtomicFileWriter: Open creates the temporary file, Commit puts
// it in place; a target dropped without Commit leaves the earlier file as it was and no
// temporary file.
class FileTarget final : public ByteTarget {
 public:
  // Throws ExportFailure when the temporary file cannot be made.
  void Open(const std::string& path);
  void Write(std::string_view bytes) override;
  // Throws ExportFailure when the file cannot be put in place.
  void Commit();

 private:
  AtomicFileWriter file_;
};

// Windows-1252 bytes handed on as UTF-8, optionally behind a byte-order mark (with which the
// spreadsheets' CSV import recognises UTF-8). The five bytes the code page leaves undefined become
// the control characters of the same number, as in the archive, so that nothing is lost.
class Utf8Target final : public ByteTarget {
 public:
  Utf8Target(ByteTarget& inner, bool byteOrderMark) : inner_(inner), byteOrderMark_(byteOrderMark) {}
  void Write(std::string_view bytes) override;

 private:
  ByteTarget& inner_;
  bool byteOrderMark_;
  std::string converted_;
};

class OutputSink {
 public:
  static constexpr size_t kCapacity = 64 * 1024;

  explicit OutputSink(ByteTarget& target);
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  // Raw bytes, no line end.
  void Append(std::string_view bytes) {
    const size_t n = bytes.size();
    if (n > static_cast<size_t>(end_ - pos_)) {
      AppendLong(bytes);
    } else {
      InPlaceText::CopyBytes(pos_, bytes.data(), n);
      pos_ += n;
    }
  }
  void Append(char byte) {
    if (pos_ == end_) Flush();
    *pos_++ = byte;
  }
  // `count` copies of `byte` (the blanks that pad a fixed-width cell).
  void AppendFill(size_t count, char byte) {
    if (count == 0) return;  // most cells of a fixed-width row need no blank before them
    if (count <= static_cast<size_t>(end_ - pos_)) {
      std::char_traits<char>::assign(pos_, count, byte);
      pos_ += count;
    } else {
      AppendFillLong(count, byte);
    }
  }
  // The line followed by CR LF.
  void AddLine(std::string_view line) {
    Append(line);
    Append(std::string_view("\r\n", 2));
  }

  // A piece of at most `most` bytes (a row, say) written in place: `write` gets an InPlaceText on
  // the buffer's free room and appends the piece through it, without a capacity check per byte.
  // A piece larger than the whole buffer is made in a scratch string of its own size first. The
  // bound must hold: nothing stops an InPlaceText that writes more.
  template <typename Write>
  void Put(size_t most, Write&& write) {
    if (most > kCapacity) {
      std::string scratch(most, '\0');
      InPlaceText room(scratch.data());
      write(room);
      Append(std::string_view(scratch.data(), static_cast<size_t>(room.End() - scratch.data())));
      return;
    }
    if (most > static_cast<size_t>(end_ - pos_)) Flush();
    InPlaceText room(pos_);
    write(room);
    pos_ = room.End();
  }

  // Hands the buffered bytes to the target.
  void Flush();
  // The bytes appended so far, flushed or not.
  uint64_t Size() const { return flushed_ + static_cast<uint64_t>(pos_ - buffer_.get()); }

 private:
  void AppendLong(std::string_view bytes);
  void AppendFillLong(size_t count, char byte);

  ByteTarget& target_;
  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* end_;
  uint64_t flushed_ = 0;
};

}  // namespace zemat
