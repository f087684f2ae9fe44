/*
 * Prepares the console, then runs the command line on the standard streams with that terminal.
 */
#include <iostream>

#include "cli/command_line.h"
#include "cli/console.h"

int main(int argc, char** argv) {
  const zemat::cli::Terminal terminal = zemat::cli::PrepareConsole();
  return zemat::cli::RunCommandLine(argc, argv, std::cin, std::cout, std::cerr, terminal);
}
