#pragma once
// What becomes of a readout, the same for the window and the command line: it goes into the
// archive, a read that ended early is said before anything is written, then its grid goes to the
// export engine (and a written document is noted in the archive).
#include <string>

#include "instruments/outcome.h"
#include "table/readout.h"

namespace zemat {

class Station;

// The one message that says how a read ended early: cancelled or stopped after n of m records,
// and which records could not be decoded. Empty for a complete read.
std::string IncompleteReadMessage(const Readout& readout);

// First the readout is archived when it holds records (see ArchiveReadout). A read that failed
// before it read anything ends here as Failed (the driver has told the user).
// An incomplete one (cancelled, stopped by a lost reply, records that could not be decoded) is
// said first: the window asks "Export what was read?" (No writes nothing: Declined); the command
// line, which has nobody to ask, says it on stderr and exports. A cancel with nothing read says
// so and stops. Then the grid goes to the export engine: Failed when no document could be written,
// Incomplete after an incomplete read, otherwise Done.
Outcome DeliverReadout(Station& station, const Readout& readout);

}  // namespace zemat
