/*
 * Reads the number at the end of a numbered command and keeps the last answer per number.
 */
#include "instruments/reply_index.h"

#include "base/text_helpers.h"

namespace zemat {

std::optional<int> NumberAfter(std::string_view command, size_t prefixLength) {
  // A command no longer than its prefix has no number, nor one with any character after the prefix
  // other than digits and blanks, such as "R302 12a".
  if (command.size() <= prefixLength) return std::nullopt;
  for (char ch : command.substr(prefixLength))
    if ((ch < '0' || ch > '9') && ch != ' ') return std::nullopt;
  return StrToIntLoose(command.substr(prefixLength));
}

void KeepLastAnswer(std::map<int, std::string>& byNumber, std::optional<int> number, const RawReply& r) {
  if (!number) return;
  if (r.answered) byNumber[*number] = r.reply;
  else byNumber.erase(*number);
}

}  // namespace zemat
