#pragma once
// Where a read keeps every command it sent and the reply as it came back, so that the readout can
// be decoded again later without the instrument.
#include <string>
#include <string_view>
#include <vector>

#include "table/readout.h"

namespace zemat {

class Transcript {
 public:
  // Keeps nothing: for operations whose replies are only shown (info, clear).
  Transcript() = default;
  Transcript(std::vector<RawReply>& replies, std::string step) : replies_(&replies), step_(std::move(step)) {}

  // The part of the read the following exchanges belong to.
  void SetStep(std::string step) { step_ = std::move(step); }
  void Add(std::string_view command, std::string_view reply, bool answered, bool counts = true) {
    if (replies_) replies_->push_back({step_, std::string(command), std::string(reply), answered, counts});
  }

 private:
  std::vector<RawReply>* replies_ = nullptr;
  std::string step_;
};

}  // namespace zemat
