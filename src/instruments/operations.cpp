/*
 * Forwards each page operation to the driver of the chosen family and returns that driver's
 * Outcome; the three functions differ only in the operation they forward.
 */
#include "instruments/operations.h"

#include "instruments/family_a/family_a.h"
#include "instruments/family_b/family_b.h"
#include "instruments/family_c/family_c.h"

namespace zemat {

Outcome StartInfo(Station& station, Family family) {
  switch (family) {
    case Family::A: return family_a::StartInfo(station);
    case Family::B: return family_b::StartInfo(station);
    case Family::C: return family_c::StartInfo(station);
  }
  // Every named Family returns inside the switch, so this is reached only for a value outside A, B
  // and C, which counts as Failed.
  return Outcome::Failed;
}

Outcome ExecuteExport(Station& station, Family family) {
  switch (family) {
    case Family::A: return family_a::ExecuteExport(station);
    case Family::B: return family_b::ExecuteExport(station);
    case Family::C: return family_c::ExecuteExport(station);
  }
  return Outcome::Failed;
}

Outcome ClearMemory(Station& station, Family family) {
  switch (family) {
    case Family::A: return family_a::ClearMemory(station);
    case Family::B: return family_b::ClearMemory(station);
    case Family::C: return family_c::ClearMemory(station);
  }
  return Outcome::Failed;
}

}  // namespace zemat
