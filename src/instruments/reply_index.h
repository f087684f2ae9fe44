#pragma once
// Helpers of the gatherers that turn a read's replies back into what the record decoders need:
// the numbered commands ("R302nnnnn", "R305    n", ...) and the rule that the last asking of a
// command decides.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "table/readout.h"

namespace zemat {

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The number after a command's first `prefixLength` characters, when they are all digits or
// blanks (the padding of "R305"); nothing otherwise.
std::optional<int> NumberAfter(std::string_view command, size_t prefixLength);

// Keeps the reply of `r` under `number`: the last asking of a command decides, and an answer that
// did not come in time removes what an earlier asking gave.
void KeepLastAnswer(std::map<int, std::string>& byNumber, std::optional<int> number, const RawReply& r);

}  // namespace zemat
