#pragma once
// What the core asks of the desktop besides dialogs: the clipboard, opening a document with the
// program associated with it, and bringing the main window back.
#include <string>

namespace zemat {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Puts Windows-1252 text on the clipboard; false when the clipboard cannot be opened.
  virtual bool SetClipboardText(const std::string& text) = 0;
  // Opens a document with the program associated with it; the outcome is not reported.
  virtual void OpenDocument(const std::string& path) = 0;
  // Brings the main window back from a minimised state after an export.
  virtual void RestoreMainWindow() = 0;
};

}  // namespace zemat
