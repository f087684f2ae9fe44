#pragma once
#include <cstdint>

namespace zemat {
// What a waiting loop waits on: a file descriptor on POSIX, a HANDLE value on Windows;
// kNoWaitHandle when there is nothing to wait for but the next tick.
using WaitHandle = intptr_t;
inline constexpr WaitHandle kNoWaitHandle = -1;
}  // namespace zemat
