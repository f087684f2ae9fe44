// The readout archive at the size of years of service visits: 10,000 family B readouts of about
// 200 rows each (50 instruments, 500 plants, three years). Measures what the archive page and
// the command line do: list all, list with a filter, open one readout's table, a plant's history,
// and one store as an export makes it. Built with -DZEMAT_BUILD_BENCH=ON; run by hand, not by CI.
// The archive is built once (about a minute) and kept in the temporary folder for later runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "archive/archive.h"
#include "base/text_helpers.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/records.h"
#include "instruments/session_replies.h"
#include "sim/family_b_model.h"

namespace zemat {
namespace {

constexpr int kReadouts = 10000;
constexpr int kRecordsPerReadout = 100;  // the sample memory gives two rows a record on average

// The replies of a family B transfer as the instrument model gives them: what a read keeps.
Readout ReadModel(sim::FamilyBModel& model, std::time_t readAt) {
  Readout r;
  r.family = Family::B;
  r.readAt = readAt;
  r.settings.FieldSelected.fill(true);
  r.settings.YearFormatIndex = 0;
  const auto ask = [&](const std::string& command) {
    const std::optional<std::string> reply = model.Answer(command);
    r.replies.push_back({family_b::kTransferStep, command, reply.value_or(""), reply.has_value()});
    return reply.value_or("");
  };
  r.instrument.unit = ask("R001");
  r.instrument.serialNumber = ask("R004");
  r.instrument.version = ask("R002");
  ask("W3071");
  const int fuels = FuelCountFromReply(ask("R402"));
  for (int i = 1; i <= fuels; ++i) ask("R401" + IntToStrZero(i, 2));
  ask("R301");
  for (size_t i = 0; i < model.customers.size(); ++i) ask("R303" + IntToStrZero(static_cast<int64_t>(i), 5));
  const InstrumentState none;
  const family_b::RecordDecoding decoding{r.settings, none, false, family_b::ColumnsOf(r.settings)};
  for (size_t k = 0; k < model.records.size(); ++k) {
    const std::string record = ask("R302" + IntToStrZero(static_cast<int64_t>(k), 5));
    if (const std::optional<int> block = family_b::FollowUpNumber(record, decoding))
      ask("R305" + IntToStrWidth(*block, 5));
  }
  MeasurementTable table;
  family_b::DecodeReadout(r, r.settings, table);
  r.grid = std::move(table.grid);
  r.instrument.records = static_cast<int>(model.records.size());
  r.completeness = {Completeness::State::Complete, r.instrument.records, r.instrument.records, {}};
  return r;
}

// Readout i: instrument i % 50, its two customers two of 500 plants, read every 2.6 hours or so.
Readout SampleReadout(int i) {
  sim::FamilyBOptions options;
  options.recordCount = kRecordsPerReadout;
  options.serial = "4701" + IntToStrZero(i % 50, 4);
  sim::FamilyBModel model(options);
  for (size_t c = 0; c < model.customers.size(); ++c)
    model.customers[c].fields[0] = "PLANT-" + IntToStrZero((i * 7 + static_cast<int>(c) * 13) % 500, 4);
  return ReadModel(model, 1700000000 + static_cast<std::time_t>(i) * 9461);
}

std::string ArchivePath() {
  return (std::filesystem::temp_directory_path() /
          ("zemat-archive-bench-" + std::to_string(kReadouts) + "x" + std::to_string(kRecordsPerReadout) + ".sqlite"))
      .string();
}

Archive& Shared() {
  static std::unique_ptr<Archive> archive = [] {
    const std::string path = ArchivePath();
    {
      ArchiveOpenOptions bulk;
      bulk.syncEveryStore = false;
      auto a = Archive::Open(path, bulk);
      const int have = static_cast<int>(a->List().size());
      if (have != kReadouts) std::fprintf(stderr, "building %s (%d readouts to store)...\n", path.c_str(), kReadouts - have);
      for (int i = have; i < kReadouts; ++i) a->Store(SampleReadout(i));
    }
    return Archive::Open(path);
  }();
  return *archive;
}

void ListAll(benchmark::State& state) {
  Archive& a = Shared();
  size_t n = 0;
  for (auto _ : state) n = a.List().size();
  state.counters["readouts"] = static_cast<double>(n);
}

void ListFiltered(benchmark::State& state) {
  Archive& a = Shared();
  size_t n = 0;
  for (auto _ : state) n = a.List({"plant-0042", ""}).size();
  state.counters["readouts"] = static_cast<double>(n);
}

void ListOneSerial(benchmark::State& state) {
  Archive& a = Shared();
  size_t n = 0;
  for (auto _ : state) n = a.List({"", "47010007"}).size();
  state.counters["readouts"] = static_cast<double>(n);
}

// What a selection on the archive page reads: the whole readout and its plants.
void OpenOneReadout(benchmark::State& state) {
  Archive& a = Shared();
  ReadoutId id = 1;
  int rows = 0;
  for (auto _ : state) {
    const auto loaded = a.Load(id);
    benchmark::DoNotOptimize(a.PlantsOf(id));
    rows = loaded ? loaded->readout.grid.RowCount() - 1 : -1;
    id = (id + 4998) % kReadouts + 1;  // a different readout each time, all over the file
  }
  state.counters["rows"] = rows;
}

void PlantHistory(benchmark::State& state) {
  Archive& a = Shared();
  size_t n = 0;
  for (auto _ : state) n = a.History("PLANT-0042").size();
  state.counters["points"] = static_cast<double>(n);
}

void AllPlants(benchmark::State& state) {
  Archive& a = Shared();
  size_t n = 0;
  for (auto _ : state) n = a.Plants().size();
  state.counters["plants"] = static_cast<double>(n);
}

// One store as an export makes it (synchronous, into its own copy of a small archive).
void StoreOneReadout(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zemat-archive-bench-store-" + std::to_string(getpid()) + ".sqlite")).string();
  const Readout readout = SampleReadout(1);
  {
    auto a = Archive::Open(path);
    for (auto _ : state) a->Store(readout);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  state.counters["replies"] = static_cast<double>(readout.replies.size());
}

}  // namespace
}  // namespace zemat

int main(int argc, char** argv) {
  using namespace zemat;
  for (const auto& [name, function] : {std::pair{"ListAll", &ListAll}, {"ListFiltered", &ListFiltered},
                                       {"ListOneSerial", &ListOneSerial}, {"OpenOneReadout", &OpenOneReadout},
                                       {"PlantHistory", &PlantHistory}, {"AllPlants", &AllPlants},
                                       {"StoreOneReadout", &StoreOneReadout}})
    benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
