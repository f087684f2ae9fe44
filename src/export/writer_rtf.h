#pragma once
// The RTF document (also offered as the word-processor document): the grid as one RTF table.
#include <string>

#include "export/export_options.h"

namespace zemat {

// "{\colortbl" and the six colour entries "\redR\greenG\blueB;" of the template, in the order
// default text, caption text, table text, caption background, table background, odd-row
// background (so that \clcbpat3 is the caption background), then "}".
std::string RtfColorTable(const TZorRTFOptions& options);

}  // namespace zemat
