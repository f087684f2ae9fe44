// zemat-sim: a simulated instrument on a pseudo-terminal, for trying the program without one.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "sim/models.h"
#include "sim/pty_runner.h"

namespace {

// An unset variable gives an empty string, which the options read as no link and no sysfs tree.
std::string EnvOr(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zemat::sim;
  CLI::App app{"Simulated flue-gas analyser on a pseudo-terminal (runs until Ctrl-C)"};
  std::string family;
  PtyRunnerOptions runner;
  // The environment values are set before the options are declared, so a value given on the
  // command line replaces them.
  runner.devDir = EnvOr("ZEMAT_DEV_DIR");
  runner.sysfsDir = EnvOr("ZEMAT_SYSFS_DIR");
  std::string tty;
  ModelOptions model;
  std::vector<std::string> faults;
  std::vector<std::string> settings;
  app.add_option("--family", family, "instrument family: a (QVR 310), b (RZ470), c (WL6100/WL9100)")
      ->required()
      ->check(CLI::IsMember({"a", "b", "c", "A", "B", "C"}));
  app.add_option("--dev-dir", runner.devDir, "publish the port as <dir>/<tty> (default $ZEMAT_DEV_DIR)");
  app.add_option("--sysfs-dir", runner.sysfsDir, "publish a USB cable tree there (default $ZEMAT_SYSFS_DIR)");
  app.add_option("--tty", tty, "tty name of the published port (default: the family's, e.g. ttyUSB0 = COM33)");
  app.add_option("--database", model.databaseFile, "database file (family A: see sim/README.md)");
  app.add_option("--fault", faults, "inject a fault: KIND[=MS][@COMMAND][#N|#*], KIND lose|late|garbage|cut|vanish");
  app.add_option("--set", settings, "model setting KEY=VALUE (family A: generation, serial, version, name)");
  app.add_flag("--pace,!--no-pace", runner.pace, "pace bytes at the instrument's line speed (default on)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests exit with 0; every other parse error exits with 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  // Here family holds exactly one letter of either case, because the option is required and
  // checked against the list above.
  const ModelFactory* factory = FindModelFactory(family[0]);
  if (!factory || !factory->make) {
    std::cerr << "zemat-sim: no simulator for family " << family << " in this build\n";
    return 2;
  }
  for (const auto& text : faults) {
    std::string error;
    auto fault = ParseFault(text, &error);
    if (!fault) {
      std::cerr << "zemat-sim: " << error << '\n';
      return 2;
    }
    runner.faults.push_back(*fault);
  }
  for (const auto& setting : settings) {
    // A setting is split at its first '=', so the value may itself contain '='; a key given twice
    // keeps its last value.
    const auto eq = setting.find('=');
    if (eq == std::string::npos) {
      std::cerr << "zemat-sim: --set needs KEY=VALUE: " << setting << '\n';
      return 2;
    }
    model.settings[setting.substr(0, eq)] = setting.substr(eq + 1);
  }
  std::string error;
  auto instrument = factory->make(model, &error);
  if (!instrument) {
    std::cerr << "zemat-sim: " << error << '\n';
    return 2;
  }
  // The tty name and cable come from the chosen factory unless --tty names a tty.
  runner.ttyName = tty.empty() ? factory->defaultTty : tty;
  runner.usb = factory->cable;

  // The serving thread inherits this mask; the main thread takes the signals with sigwait.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // The signals are blocked before Start so that the serving thread inherits the mask and only
  // sigwait in this thread receives them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // instrument is declared before pty, so it is destroyed after it and the model outlives the
  // runner as required.
  PtyRunner pty(*instrument, runner);
  if (!pty.Open(&error)) {
    std::cerr << "zemat-sim: " << error << '\n';
    // Exit code 1 marks a failure to open or publish the pseudo-terminal, as opposed to 2 for bad
    // arguments.
    return 1;
  }
  pty.Start();
  if (pty.ComNumber() > 0)
    std::cout << factory->instrument << " on COM" << pty.ComNumber() << ": " << pty.DevicePath() << " -> "
              << pty.SlavePath() << '\n';
  else
    std::cout << factory->instrument << " on " << pty.SlavePath()
              << " (no COM number: use --dev-dir, or pin it in the settings file, section [Ports], COM7="
              << pty.SlavePath() << ")\n";
  if (!runner.sysfsDir.empty())
    std::cout << "USB cable " << runner.usb.vendor << ":" << runner.usb.product << " serial " << runner.usb.serial
              << " under " << runner.sysfsDir << '\n';
  std::cout << "line speed " << (runner.pace ? std::to_string(instrument->LineSpeed()) + " bit/s" : "unpaced")
            << "; Ctrl-C ends" << std::endl;

  int received = 0;
  // Blocks until Ctrl-C or SIGTERM; Stop then ends serving and withdraws the published links.
  sigwait(&signals, &received);
  pty.Stop();
  return 0;
}
