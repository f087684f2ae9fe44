#pragma once
// Builds family C record and block texts for decoder tests by placing fields at their positions.
// Unset positions carry a filler ('9' by default) so that a read at a wrong position shows.
#include <string>

namespace zemat::family_c::testing {

class RecordText {
 public:
  explicit RecordText(int length = 127, char filler = '9') : text_(length, filler) {}
  // At 1-based reply position `pos`.
  RecordText& At(int pos, const std::string& field) {
    if (text_.size() < pos - 1 + field.size()) text_.resize(pos - 1 + field.size(), ' ');
    text_.replace(pos - 1, field.size(), field);
    return *this;
  }
  // At position `pos` of the measurement part, which starts after the 14-character header.
  RecordText& M(int pos, const std::string& field) { return At(pos + 14, field); }
  operator std::string() const { return text_; }
  std::string str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace zemat::family_c::testing
