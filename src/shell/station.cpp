#include "shell/station.h"

namespace zemat {

Station::TransportFactory Station::DefaultTransports(TransportFactory given) {
  if (given) return given;
  return [] { return MakeSystemTransport(); };
}

Station::Station(Desk& desk_, Clock& clock_, TransportFactory makeTransport)
    : desk(desk_),
      clock(clock_),
      engine(desk_),
      exchange(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      session(desk_, ticks, clock_, DefaultTransports(makeTransport)()),
      makeTransport_(DefaultTransports(std::move(makeTransport))) {
  engine.Grid = &table.grid;
}

Station::~Station() = default;

void Station::HandOff() {
  engine.Execute();
  desk.RestoreMainWindow();
}

}  // namespace zemat
