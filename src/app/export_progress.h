#pragma once
// The export engine's progress window, shown while a document is written.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace zemat::app {

class ExportProgressWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit ExportProgressWindow(QWidget* parent = nullptr);
  // `width` x `height` is the whole window as the engine counts it (frame included); an empty
  // `text` hides the label and centres the bar.
  void Start(const QString& caption, const QString& text, int width, int height, int maximum);
  // Repaints the bar at once: the walk does not return to the event loop until it is done.
  void SetPosition(int position);
  void Finish() { hide(); }

  QLabel* ProgressLabel;
  QProgressBar* ProgressBar;
};

}  // namespace zemat::app
