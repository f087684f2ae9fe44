#pragma once
// What becomes of a readout, the same for the window and the command line: its grid goes to the
// export engine, and a read that ended early is said after the document.
#include "instruments/outcome.h"
#include "table/readout.h"

namespace zemat {

class Station;

// Failed for a read that failed (the driver has told the user) or a document that could not be
// written; Incomplete, after the document, for a cancelled or interrupted read ("Read cancelled:
// n of m <records> were exported." / "Export incomplete: n of m <records> were read completely.");
// Done otherwise.
Outcome DeliverReadout(Station& station, const Readout& readout);

}  // namespace zemat
