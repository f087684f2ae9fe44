/*
 * FileTarget turns each failure its AtomicFileWriter reports into an ExportFailure, so a writer
 * learns of it by exception. Utf8Target re-encodes each chunk from Windows-1252 through a
 * 256-entry table of UTF-8 forms built on first use, then passes it to the inner target.
 * OutputSink fills its fixed buffer; the header's inline appends handle what fits, and the Long
 * variants here loop, flushing each time the buffer is full.
 */
#include "export/output_sink.h"

#include <array>

#include "base/cp1252.h"

namespace zemat {

void FileTarget::Open(const std::string& path) {
  if (auto failure = file_.Open(path)) throw ExportFailure(*failure);
}

void FileTarget::Write(std::string_view bytes) {
  if (auto failure = file_.Write(bytes)) throw ExportFailure(*failure);
}

void FileTarget::Commit() {
  if (auto failure = file_.Commit()) throw ExportFailure(*failure);
}

namespace {

// The UTF-8 form of every byte, made once from the code page's table.
const std::array<std::string, 256>& Utf8OfByte() {
  // A function-local static is built once, on the first call, even when several threads make that
  // call together.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> forms;
    for (int byte = 0; byte < 256; ++byte)
      forms[static_cast<size_t>(byte)] = Cp1252ToUtf8Lossless(std::string(1, static_cast<char>(byte)));
    return forms;
  }();
  return table;
}

}  // namespace

void Utf8Target::Write(std::string_view bytes) {
  const auto& forms = Utf8OfByte();
  converted_.clear();
  // The mark goes only before the first chunk; clearing the flag keeps later Writes from repeating
  // it.
  if (byteOrderMark_) {
    converted_ = "\xEF\xBB\xBF";
    byteOrderMark_ = false;
  }
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII bytes are the same in both encodings and need no table lookup.
    if (byte < 0x80) converted_ += c;
    else converted_ += forms[byte];
  }
  // converted_ is a member so its storage is reused from chunk to chunk.
  inner_.Write(converted_);
}

OutputSink::OutputSink(ByteTarget& target)
    : target_(target), buffer_(new char[kCapacity]), pos_(buffer_.get()), end_(buffer_.get() + kCapacity) {}

void OutputSink::Flush() {
  const auto used = static_cast<size_t>(pos_ - buffer_.get());
  if (used == 0) return;
  // Emptied first: after a failure the sink holds nothing that could be written twice.
  pos_ = buffer_.get();
  flushed_ += used;
  target_.Write(std::string_view(buffer_.get(), used));
}

void OutputSink::AppendLong(std::string_view bytes) {
  while (!bytes.empty()) {
    // Flushing only on a full buffer: a 150 KB append to an empty 64 KB buffer goes out as 64 KB,
    // 64 KB, and leaves 22 KB buffered.
    if (pos_ == end_) Flush();
    const size_t n = std::min(bytes.size(), static_cast<size_t>(end_ - pos_));
    std::char_traits<char>::copy(pos_, bytes.data(), n);
    pos_ += n;
    bytes.remove_prefix(n);
  }
}

void OutputSink::AppendFillLong(size_t count, char byte) {
  while (count > 0) {
    if (pos_ == end_) Flush();
    const size_t n = std::min(count, static_cast<size_t>(end_ - pos_));
    std::char_traits<char>::assign(pos_, n, byte);
    pos_ += n;
    count -= n;
  }
}

}  // namespace zemat
