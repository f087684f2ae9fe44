#include "app/text_codec.h"

#include <QFile>

#include "base/cp1252.h"

namespace zemat::app {
namespace {

char CharToByte(char16_t c) {
  const int byte = Cp1252ByteOf(c);
  if (byte >= 0) return static_cast<char>(byte);
  // The bytes the code page leaves undefined come back from the screen as their own number.
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return static_cast<char>(c);
  return '?';
}

}  // namespace

QString FromCp1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const char32_t cp = Cp1252CodePoint(byte);
    // An undefined byte keeps its own number, so that it comes back unchanged.
    const char16_t c = cp != 0 || byte == 0 ? static_cast<char16_t>(cp) : char16_t{byte};
    result.append(QChar(c));
  }
  return result;
}

std::string ToCp1252(const QString& text) {
  std::string result;
  result.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A character outside the basic plane arrives as a surrogate pair: one '?' for the pair.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    result.push_back(CharToByte(c.unicode()));
  }
  return result;
}

std::string ToLocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromLocalPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace zemat::app
