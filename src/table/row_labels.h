#pragma once
// The labels in the first column of the rows of a test series and of a corrected-draft record.
#include <string_view>

namespace zemat::row_label {

inline constexpr std::string_view Test1 = "Pr.1", Test2 = "Pr.2", Test3 = "Pr.3", Mean = "Med.",
                                  DraftCorr = "Tir.corr.";

}  // namespace zemat::row_label
