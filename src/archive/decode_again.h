#pragma once
// An archived readout decoded again from its replies, by its family's own decoder: the cells a
// read with these settings would have given, without the instrument.
#include "config/settings.h"
#include "table/grid.h"
#include "table/readout.h"

namespace zemat {

StringGrid DecodeAgain(const Readout& readout, const Settings& settings);

}  // namespace zemat
