#pragma once
// What the save dialog offers: a name made of the instrument and the day of the read, in the
// folder the last document went to.
#include <ctime>
#include <string>

#include "export/report_document.h"
#include "table/readout.h"

namespace zemat {

// "<unit without spaces>_<serial>_<YYYY-MM-DD>" ("QVR310_KRYE-0123_2026-12-13"), from the local
// date of `readAt`; a missing unit or serial number is left out, and characters no file name may
// hold become '-'.
std::string SuggestedDocumentName(const InstrumentIdentity& instrument, std::time_t readAt);

// The PDF report's header (UTF-8): company and technician of the settings, who was read.
ReportHeading ReportHeadingOf(const Settings& settings, const InstrumentIdentity& instrument);

// Where the first save dialog of a run starts: the program's folder when it is writable and not
// an installed program's (a portable copy on a stick), else the user's documents folder.
std::string FirstDocumentFolder();

}  // namespace zemat
