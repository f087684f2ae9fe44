#pragma once
// The modal boxes of the program behind one seam, so that tests and the screenshot run answer
// them without a user.
#include <QString>
#include <functional>

class QWidget;

namespace zemat::app {

enum class BoxKind {
  Error,         // "Fehler", error icon, "OK"
  Info,          // "Informationen", information icon, "OK"
  Question,      // "Bestätigung", "&Ja" / "&Nein"
  GeneralError,  // the application's own error box: "QVR ZEMAT", error icon, "OK"
  Plain,         // no icon, "OK" (the second-start message)
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows one box and waits for the answer: true for "&Ja"; boxes without a choice give true.
  virtual bool Show(BoxKind kind, const QString& title, const QString& text) = 0;
};

// Real modal boxes over the window `parent` gives (none: centred on the screen).
class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(std::function<QWidget*()> parent = {}) : parent_(std::move(parent)) {}
  void SetParent(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
  bool Show(BoxKind kind, const QString& title, const QString& text) override;

 private:
  std::function<QWidget*()> parent_;
};

// For runs without a user (the screenshot): the box goes to stderr and every question gets "No".
class StderrMessageBoxes final : public MessageBoxes {
 public:
  bool Show(BoxKind kind, const QString& title, const QString& text) override;
};

}  // namespace zemat::app
