#pragma once
// The three instrument families the program reads.

namespace zemat {

enum class Family { A, B, C };

}  // namespace zemat
