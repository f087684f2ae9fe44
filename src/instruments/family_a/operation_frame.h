#pragma once
// What every family A operation shares: the frame around its talk with the instrument and the
// first steps of each command sequence.
#include <string>

#include "link/desk.h"

namespace zemat {
class Station;
}

namespace zemat::family_a {

inline constexpr const char* kCommunicationError = "Error QVR 310 communication";

// Hourglass for its lifetime; on every way out the exchange port is closed, the progress popup
// hidden (when it was shown) and the activity text set to "-", in that order before the cursor.
class OperationFrame {
 public:
  explicit OperationFrame(Station& station);
  ~OperationFrame();
  OperationFrame(const OperationFrame&) = delete;
  OperationFrame& operator=(const OperationFrame&) = delete;

  void ShowPopup(const std::string& title, bool withCancel);

 private:
  Station& station_;
  BusyCursor busy_;
  bool popupShown_ = false;
};

// Opens the chosen port, applies the line settings and sends a lone CR, whose outcome does not
// matter (it only clears whatever the instrument had half received).
void OpenInstrumentLine(Station& station);
// The service code of the instrument generation chosen in the settings ("XAPESMY598" for 2.x and
// 3.x, else "HWSWGIG360"); true when it was answered.
bool SendServiceCode(Station& station);

}  // namespace zemat::family_a
