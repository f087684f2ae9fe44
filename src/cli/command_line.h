#pragma once
// zemat-export: the instrument operations of the window for scripts and headless machines.
//   zemat-export ports
//   zemat-export info   --family a|b|c [--settings FILE] [--log FILE]
//   zemat-export export --family a|b|c --format FORMAT (--output FILE | --view) [--settings FILE]
//                       [--encoding cp1252|utf-8] [--archive FILE | --no-archive]
//   zemat-export clear  --family a|b|c [--yes]
//   zemat-export archive list [--serial S] [--json] | show ID | export ID --format F (--output FILE |
//                        --view) [--as-read] [--encoding cp1252|utf-8] | delete ID [--yes]      (each [--archive FILE] [--settings FILE])
// Exit status: 0 success, 1 communication or instrument error or an incomplete export, 2 bad
// usage, 3 the user declined.
#include <iosfwd>

#include "cli/cli_desk.h"

namespace zemat::cli {

enum ExitStatus { kSuccess = 0, kFailed = 1, kBadUsage = 2, kDeclined = 3 };

int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                   Terminal terminal);

}  // namespace zemat::cli
