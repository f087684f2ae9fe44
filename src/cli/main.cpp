#include <unistd.h>

#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  const zemat::cli::Terminal terminal{isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0,
                                      isatty(STDERR_FILENO) != 0};
  return zemat::cli::RunCommandLine(argc, argv, std::cin, std::cout, std::cerr, terminal);
}
