/*
 * Parses fault specifications of the form kind[=ms][@command][#count] and decides whether a fault
 * applies to a command line. The parts are split off in the order '#', then '@', then '='. Errors
 * are written to the optional error string.
 */
#include "sim/faults.h"

#include <charconv>
#include <utility>

namespace zemat::sim {

namespace {
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, trailing characters, overflow and negative numbers; from_chars also
  // refuses a leading '+'.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<Fault> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}
}  // namespace

bool Fault::Matches(const std::string& line) const {
  if (command.empty()) return true;
  // This is a suffix match: command "302" matches "R302", and an empty command matches every line.
  return line.size() >= command.size() && line.compare(line.size() - command.size(), command.size(), command) == 0;
}

std::optional<Fault> ParseFault(const std::string& text, std::string* error) {
  std::string rest = text;
  Fault fault;
  if (const auto hash = rest.find('#'); hash != std::string::npos) {
    const std::string n = rest.substr(hash + 1);
    rest.resize(hash);
    if (n == "*") {
      // "#*" sets occurrence 0; a number must be at least 1.
      fault.occurrence = 0;
    } else if (auto count = ParseCount(n); count && *count > 0) {
      fault.occurrence = *count;
    } else {
      return Fail(error, "'#' needs a count from 1 or '*': " + text);
    }
  }
  if (const auto at = rest.find('@'); at != std::string::npos) {
    fault.command = rest.substr(at + 1);
    rest.resize(at);
    if (fault.command == "*") fault.command.clear();
  }
  std::string kind = rest;
  if (const auto eq = rest.find('='); eq != std::string::npos) {
    kind = rest.substr(0, eq);
    const auto ms = ParseCount(rest.substr(eq + 1));
    // Example: "late=2500@R302#2" yields occurrence 2, command "R302", kind late and a delay of
    // 2500 ms. "late=" or "cut=5" fails here.
    if (kind != "late" || !ms) return Fail(error, "only late takes a delay in ms (late=2500): " + text);
    fault.delayMs = *ms;
  }
  static const std::pair<const char*, Fault::Kind> kKinds[] = {{"lose", Fault::Kind::Lose},
                                                               {"late", Fault::Kind::Late},
                                                               {"garbage", Fault::Kind::Garbage},
                                                               {"cut", Fault::Kind::Cut},
                                                               {"vanish", Fault::Kind::Vanish}};
  for (const auto& [name, k] : kKinds)
    if (kind == name) {
      fault.kind = k;
      // A bare "late" is refused because it carries no delay.
      if (k == Fault::Kind::Late && rest.find('=') == std::string::npos)
        return Fail(error, "late needs its delay in ms (late=2500): " + text);
      return fault;
    }
  return Fail(error, "unknown fault '" + kind + "' (lose, late=MS, garbage, cut, vanish): " + text);
}

}  // namespace zemat::sim
