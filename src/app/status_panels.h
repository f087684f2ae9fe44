#pragma once
// The main window's status bar: user name (200), program folder (300), activity (the rest).
#include <QLabel>
#include <QStatusBar>

namespace zemat::app {

class StatusPanels final : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusPanels(QWidget* parent = nullptr);
  void SetUser(const QString& text) { user_->setText(text); }
  void SetFolder(const QString& text) { folder_->setText(text); }
  // Repaints at once: long operations write here between reads without returning to the loop.
  void SetActivity(const QString& text);
  QString User() const { return user_->text(); }
  QString Folder() const { return folder_->text(); }
  QString Activity() const { return activity_->text(); }

 private:
  QLabel* user_;
  QLabel* folder_;
  QLabel* activity_;
};

}  // namespace zemat::app
