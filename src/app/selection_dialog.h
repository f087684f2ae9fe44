#pragma once
// The export engine's format dialog. The engine's ExportSelection decides what
// the list holds and what a choice sets; this dialog only shows it and passes the clicks on.
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

namespace zemat {
class ExportSelection;
}

namespace zemat::app {

// What the dialog needs of a selection (ExportSelection in the program, a fake in tests).
// Texts are Windows-1252.
class FormatChoices {
 public:
  virtual ~FormatChoices() = default;
  virtual std::string Title() const = 0;
  virtual std::string ExportCaption() const = 0;
  virtual std::string CancelCaption() const = 0;
  virtual std::string GroupCaption() const = 0;
  virtual std::string ViewCaption() const = 0;
  virtual std::string FileCaption() const = 0;
  virtual std::vector<std::string> Items() const = 0;
  virtual int FormatAt(int index) const = 0;  // the export type's number, for the icon
  virtual int SelectedIndex() const = 0;
  virtual void SelectItem(int index) = 0;
  virtual bool StyleEnabled() const = 0;
  virtual bool ViewStyle() const = 0;
  virtual void SetViewStyle(bool view) = 0;
};

// The engine's selection behind the FormatChoices face.
class ExportSelectionChoices final : public FormatChoices {
 public:
  explicit ExportSelectionChoices(ExportSelection& selection) : selection_(selection) {}
  std::string Title() const override;
  std::string ExportCaption() const override;
  std::string CancelCaption() const override;
  std::string GroupCaption() const override;
  std::string ViewCaption() const override;
  std::string FileCaption() const override;
  std::vector<std::string> Items() const override;
  int FormatAt(int index) const override;
  int SelectedIndex() const override;
  void SelectItem(int index) override;
  bool StyleEnabled() const override;
  bool ViewStyle() const override;
  void SetViewStyle(bool view) override;

 private:
  ExportSelection& selection_;
};

// The paint box with the icon of the chosen format.
class FormatIconBox final : public QWidget {
  Q_OBJECT
 public:
  explicit FormatIconBox(QWidget* parent = nullptr);
  void SetFormat(int format);
  int Format() const { return format_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int format_ = -1;
};

class SelectionDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit SelectionDialog(QWidget* parent = nullptr);

  // Fills the dialog from `choices` without opening it (the screenshot uses this alone).
  void Prepare(FormatChoices& choices);
  // Prepare, then modal; true when confirmed with the default button or Enter.
  bool Run(FormatChoices& choices);

  QGroupBox* GroupBox;
  QComboBox* SelectionCombo;
  QRadioButton* rdo_View;
  QRadioButton* rdo_File;
  FormatIconBox* IconImage;
  QPushButton* btn_Selection;
  QPushButton* btn_Cancel;

 private:
  void ItemChanged(int index);

  FormatChoices* choices_ = nullptr;
};

}  // namespace zemat::app
