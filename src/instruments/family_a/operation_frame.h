#pragma once
// What every family A operation shares: the frame around its talk with the instrument and the
// first steps of each command sequence.
#include <string>

#include "instruments/driver.h"
#include "instruments/transcript.h"

namespace zemat::family_a {

inline constexpr const char* kCommunicationError = "Error QVR 310 communication";

// Hourglass for its lifetime; on every way out the exchange port is closed, the progress popup
// hidden (when it was shown) and the activity text set to "-", in that order before the cursor.
class OperationFrame {
 public:
  explicit OperationFrame(DriverContext& context);
  ~OperationFrame();
  OperationFrame(const OperationFrame&) = delete;
  OperationFrame& operator=(const OperationFrame&) = delete;

  void ShowPopup(const std::string& title, bool withCancel);

 private:
  DriverContext& context_;
  BusyCursor busy_;
  bool popupShown_ = false;
};

// One exchange on the family A line, kept in the transcript; true when it was answered in time.
bool Ask(DriverContext& context, Transcript& transcript, const std::string& command);
// Opens the chosen port, applies the line settings and sends a lone CR, whose outcome does not
// matter (it only clears whatever the instrument had half received).
void OpenInstrumentLine(DriverContext& context, Transcript& transcript);
// The service code of the instrument generation chosen in the settings ("XAPESMY598" for 2.x and
// 3.x, else "HWSWGIG360"); true when it was answered.
bool SendServiceCode(DriverContext& context, Transcript& transcript);
// "Error QVR 310 communication", with the likely cause: an instrument that does not answer its
// service code may be of the other generation.
std::string CommunicationError(const CommandExchange& exchange);

}  // namespace zemat::family_a
