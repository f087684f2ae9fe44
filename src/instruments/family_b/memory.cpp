/*
 * Rebuilds the family B memory from a transfer's replies and decodes it into the table.
 * GatherMemory sorts the counting, transfer-step replies by command into records, follow-up
 * blocks, customers and inspectors, then fills the instrument state. DecodeMemory lays out the
 * Italian headings and decodes each received record with its follow-up block.
 */
#include "instruments/family_b/memory.h"

#include "base/text_helpers.h"
#include "instruments/family_b/records.h"
#include "instruments/family_b/reply_fields.h"
#include "instruments/reply_index.h"
#include "instruments/session_replies.h"
#include "table/catalogue.h"

namespace zemat::family_b {

namespace {

// Customers are kept only when every part of them came, one after the other from the first.
void StoreCustomers(Memory& m, const std::map<int, std::string>& plain, const std::map<int, std::string> (&parts)[5]) {
  // Slots fill from 1 in order; StoredCustomers counts the complete customers before the first one
  // with a part missing, so parts for customers 0, 1 and 3 give 2.
  InstrumentState& inst = m.instrument;
  inst.StoredCustomers = 0;
  for (int i = 0; i < InstrumentState::kCustomerSlots; ++i) {
    CustomerRecord& customer = inst.CustomerTable[static_cast<size_t>(i) + 1];
    // A Plus customer needs all four parts; when a part is missing, the parts before it are
    // already written into that slot but the slot is not counted.
    if (m.plus) {
      for (int part = 1; part <= 4; ++part) {
        const auto it = parts[part].find(i);
        if (it == parts[part].end()) return;
        StorePlusCustomerPart(customer, part, it->second);
      }
    } else {
      const auto it = plain.find(i);
      if (it == plain.end()) return;
      StorePlainCustomer(customer, it->second);
    }
    inst.StoredCustomers = i + 1;
  }
}

}  // namespace

Memory GatherMemory(std::span<const RawReply> replies) {
  Memory m;
  InstrumentState& inst = m.instrument;
  std::map<int, std::string> plainCustomers, inspectors;
  std::map<int, std::string> customerParts[5];  // Plus customers, by part 1..4
  for (const RawReply& r : replies) {
    if (!r.counts) continue;  // the first of a command asked twice
    if (r.step != kTransferStep) continue;
    const std::string& c = r.command;
    if (StartsWith(c, "R302")) {
      KeepLastAnswer(m.records, NumberAfter(c, 4), r);
    } else if (StartsWith(c, "R305")) {
      KeepLastAnswer(m.followUps, NumberAfter(c, 4), r);
    } else if (StartsWith(c, "R303") && c.size() == 9) {
      // Plain: "R303" + five digits (below 512, so the fifth character is 0); Plus: "R303" +
      // part 1..4 + four digits.
      if (c[4] == '0') KeepLastAnswer(plainCustomers, NumberAfter(c, 4), r);
      else if (c[4] >= '1' && c[4] <= '4') KeepLastAnswer(customerParts[c[4] - '0'], NumberAfter(c, 5), r);
    } else if (StartsWith(c, "R306")) {
      KeepLastAnswer(inspectors, NumberAfter(c, 4), r);
    } else if (r.answered && !StoreCommonReply(inst, c, r.reply) && c == "W3071") {
      m.plus = r.reply == "OK";
    }
  }
  inst.PlusProtocol = m.plus;
  StoreCustomers(m, plainCustomers, customerParts);
  StoreInspectors(inst, inspectors);
  return m;
}

MemoryRows DecodeMemory(const Memory& memory, const Settings& settings, MeasurementTable& table) {
  MemoryRows result;
  const RecordDecoding decoding{settings, memory.instrument, memory.plus, ColumnsOf(settings)};
  table.GridRow = 0;
  table.TakeFormats(settings);
  table.LayOutHeadings(HeadingLanguage::Italian, false, settings);
  table.ValueColumn = decoding.columns.base;
  // Records are looked up by number from 0 up to MeasurementCount; a record kept under a higher
  // number is not decoded.
  for (int k = 0; k < memory.instrument.MeasurementCount; ++k) {
    const auto record = memory.records.find(k);
    if (record == memory.records.end()) continue;  // not received: nothing to decode
    std::optional<std::string> followUp;
    // The follow-up block is passed only when the record names a block number and that block was
    // received; otherwise the record decodes alone.
    if (const std::optional<int> number = FollowUpNumber(record->second, decoding)) {
      if (const auto block = memory.followUps.find(*number); block != memory.followUps.end()) followUp = block->second;
    }
    const RecordRows rows = DecodeRecord(record->second, followUp, decoding, table);
    result.rows += rows.rows;
    if (!rows.unused.empty()) result.undecodable.push_back({k, rows.unused});
  }
  return result;
}

void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table) {
  DecodeMemory(GatherMemory(readout.replies), settings, table);
}

}  // namespace zemat::family_b
