#pragma once
// The instrument a record target decodes for: identity, fuel names and stored customers, with the
// variable parts taken from one line of the input.
#include <string_view>

#include "instruments/reference_tables.h"

namespace zemat::fuzz {

// Characters of the line: 1 a flag of the family ('1': family B Plus protocol, family C NOx model),
// 2 the fuel count ('0'-'9', up to 16 with 'A'-'G'), 3 the stored customers ('0'-'9'); missing ones
// give no flag, five fuels and three customers.
struct InstrumentLine {
  bool flag = false;
  InstrumentState instrument;
};
void ReadInstrumentLine(std::string_view line, InstrumentLine& out);

}  // namespace zemat::fuzz
