/*
 * Rebuilds the family C memory from a readout's stored replies and decodes it into the table.
 * GatherMemory sorts each counted reply by step and command prefix into records, blocks, customer
 * parts and inspectors, keeping the last answer per number. It takes the model code only from the
 * info step's first answered R005, then assembles customers and inspectors into the instrument
 * state. DecodeMemory lays out the headings and hands every received record, in number order, to
 * DecodeRecord. DecodeReadout chains the two.
 */
#include "instruments/family_c/memory.h"

#include <algorithm>
#include <optional>

#include "base/text_helpers.h"
#include "instruments/family_c/records.h"
#include "instruments/family_c/replies.h"
#include "instruments/reply_index.h"
#include "instruments/session_replies.h"

namespace zemat::family_c {

Memory GatherMemory(std::span<const RawReply> replies) {
  Memory m;
  InstrumentState& inst = m.instrument;
  // Five maps so that the part digit '1'..'4' indexes directly; index 0 stays unused.
  std::map<int, std::string> customerParts[5];  // by part 1..4
  std::map<int, std::string> inspectors;
  bool modelKnown = false;
  for (const RawReply& r : replies) {
    if (!r.counts) continue;  // the first of a command asked twice
    const std::string& c = r.command;
    if (r.step == kInfoStep) {
      if (c == "R005" && r.answered && !modelKnown) {
        inst.ModelCode = ModelCodeFromReply(r.reply);
        modelKnown = true;
      }
      continue;
    }
    if (r.step != kTransferStep) continue;
    if (StartsWith(c, "R302")) {
      KeepLastAnswer(m.records, NumberAfter(c, 4), r);
    } else if (StartsWith(c, "R305")) {
      KeepLastAnswer(m.blocks, NumberAfter(c, 4), r);
    } else if (StartsWith(c, "R303") && c.size() == 9 && c[4] >= '1' && c[4] <= '4') {
      KeepLastAnswer(customerParts[c[4] - '0'], NumberAfter(c, 5), r);
    } else if (StartsWith(c, "R306")) {
      KeepLastAnswer(inspectors, NumberAfter(c, 4), r);
    } else if (!r.answered) {
      continue;
    } else if (c == "R1400") {
      m.languageIndex = LanguageIndexFromReply(r.reply);
    } else if (StoreCommonReply(inst, c, r.reply) && c == "R301") {
      m.extendedCustomers = ParseMemoryCounters(r.reply).extendedCustomers;
    }
  }
  // Customers are kept only when every part of them came, one after the other from the first.
  inst.StoredCustomers = 0;
  // Customer i fills table slot i + 1. The loop stops at the first gap: with all parts of
  // customers 0, 1 and 3, StoredCustomers ends at 2.
  for (int i = 0; i < std::min(inst.CustomerCount, InstrumentState::kCustomerSlots); ++i) {
    CustomerRecord& customer = inst.CustomerTable[static_cast<size_t>(i) + 1];
    bool whole = true;
    for (int part = 1; part <= 4 && whole; ++part) {
      const auto it = customerParts[part].find(i);
      if (it == customerParts[part].end()) whole = false;
      else StoreCustomerPart(customer, part, it->second);
    }
    if (!whole) break;
    inst.StoredCustomers = i + 1;
  }
  StoreInspectors(inst, inspectors);
  return m;
}

MemoryRows DecodeMemory(const Memory& memory, const Settings& settings, MeasurementTable& table) {
  MemoryRows result;
  table.GridRow = 0;
  table.TakeFormats(settings);
  table.LayOutHeadings(HeadingLanguage::Italian, memory.extendedCustomers, settings);
  const RecordContext context{memory.instrument, memory.extendedCustomers, memory.languageIndex,
                              LayOutColumns(settings.FieldSelected, memory.extendedCustomers),
                              settings.DateFormatIndex};
  for (int k = 0; k < memory.instrument.MeasurementCount; ++k) {
    const auto record = memory.records.find(k);
    if (record == memory.records.end()) continue;  // not received: nothing to decode
    // An unknown type is listed but still passed on, and DecodeRecord adds no row for it.
    if (!KnownRecordType(record->second)) result.undecodable.push_back({k, "unknown record type"});
    result.rows += DecodeRecord(record->second, context, memory.blocks, table);
  }
  return result;
}

void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table) {
  DecodeMemory(GatherMemory(readout.replies), settings, table);
}

}  // namespace zemat::family_c
