/*
 * Shows the export formats of a FormatChoices and writes each change straight back to it, while
 * ExportSelectionChoices forwards every call to the engine's ExportSelection. The dialog builds
 * its widgets once. Prepare binds a choices object, fills the texts and the list, and syncs the
 * radios and the icon; Run adds the modal loop and unbinds the object afterwards. Between these,
 * combo changes and radio clicks go to choices_, and FormatIconBox repaints the chosen format's
 * icon.
 */
#include "app/selection_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/format_icons.h"
#include "app/text_codec.h"
#include "export/export_selection.h"

namespace zemat::app {

std::string ExportSelectionChoices::Title() const { return selection_.Title(); }
std::string ExportSelectionChoices::ExportCaption() const { return selection_.ExportCaption(); }
std::string ExportSelectionChoices::CancelCaption() const { return selection_.CancelCaption(); }
std::string ExportSelectionChoices::GroupCaption() const { return selection_.GroupCaption(); }
std::string ExportSelectionChoices::ViewCaption() const { return selection_.ViewCaption(); }
std::string ExportSelectionChoices::FileCaption() const { return selection_.FileCaption(); }
std::vector<std::string> ExportSelectionChoices::Items() const { return selection_.Items(); }
// The engine's type becomes a plain int, the form FormatIconBox takes.
int ExportSelectionChoices::FormatAt(int index) const { return static_cast<int>(selection_.TypeAt(index)); }
int ExportSelectionChoices::SelectedIndex() const { return selection_.SelectedIndex(); }
void ExportSelectionChoices::SelectItem(int index) { selection_.SelectItem(index); }
bool ExportSelectionChoices::StyleEnabled() const { return selection_.StyleEnabled(); }
bool ExportSelectionChoices::ViewStyle() const { return selection_.ViewStyle(); }
void ExportSelectionChoices::SetViewStyle(bool view) { selection_.SetViewStyle(view); }

FormatIconBox::FormatIconBox(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

void FormatIconBox::SetFormat(int format) {
  format_ = format;
  update();
}

void FormatIconBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Painted across the whole box from the current format, which is -1 until SetFormat is called.
  PaintFormatIcon(painter, rect(), format_);
}

SelectionDialog::SelectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  // Closing this dialog does not count toward quitting when the last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  GroupBox = new QGroupBox(this);
  SelectionCombo = new QComboBox(GroupBox);
  SelectionCombo->setMinimumWidth(190);
  rdo_View = new QRadioButton(GroupBox);
  rdo_File = new QRadioButton(GroupBox);
  IconImage = new FormatIconBox(GroupBox);

  auto* group = new QGridLayout(GroupBox);
  group->setContentsMargins(10, 8, 10, 10);
  group->setHorizontalSpacing(12);
  group->addWidget(SelectionCombo, 0, 0);
  group->addWidget(IconImage, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
  group->addWidget(rdo_View, 1, 0);
  group->addWidget(rdo_File, 2, 0);

  btn_Selection = new QPushButton(this);
  btn_Cancel = new QPushButton(this);
  btn_Selection->setDefault(true);
  btn_Selection->setAutoDefault(true);
  btn_Cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_Selection);
  buttons->addWidget(btn_Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(GroupBox);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btn_Selection, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // This signal fires for changes made in code as well as for changes made by the user.
  connect(SelectionCombo, &QComboBox::currentIndexChanged, this, &SelectionDialog::ItemChanged);
  connect(rdo_View, &QRadioButton::clicked, this, [this] {
    if (choices_) choices_->SetViewStyle(true);
  });
  connect(rdo_File, &QRadioButton::clicked, this, [this] {
    if (choices_) choices_->SetViewStyle(false);
  });
}

void SelectionDialog::Prepare(FormatChoices& choices) {
  choices_ = &choices;
  setWindowTitle(FromCp1252(choices.Title()));
  btn_Selection->setText(FromCp1252(choices.ExportCaption()));
  btn_Cancel->setText(FromCp1252(choices.CancelCaption()));
  GroupBox->setTitle(FromCp1252(choices.GroupCaption()));
  rdo_View->setText(FromCp1252(choices.ViewCaption()));
  rdo_File->setText(FromCp1252(choices.FileCaption()));
  {
    // Without the blocker, the first addItem would move the index from -1 to 0 and run
    // ItemChanged, selecting item 0 in the choices mid-fill.
    QSignalBlocker blocker(SelectionCombo);
    SelectionCombo->clear();
    for (const std::string& item : choices.Items()) SelectionCombo->addItem(FromCp1252(item));
    // Every item shows without scrolling; the floor of 1 covers an empty list.
    SelectionCombo->setMaxVisibleItems(std::max(1, SelectionCombo->count()));
    SelectionCombo->setCurrentIndex(choices.SelectedIndex());
  }
  (choices.ViewStyle() ? rdo_View : rdo_File)->setChecked(true);
  // The change handling runs once before the dialog opens, so the radios and the icon fit the item.
  ItemChanged(SelectionCombo->currentIndex());
  btn_Selection->setFocus();
  adjustSize();
  // Centred on the primary screen's free area after adjustSize has set the size; with no screen
  // the position stays.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
}

bool SelectionDialog::Run(FormatChoices& choices) {
  Prepare(choices);
  const bool confirmed = exec() == QDialog::Accepted;
  // Unbound so that radio clicks or index changes after Run leave the choices object, which the
  // caller may destroy, untouched.
  choices_ = nullptr;
  return confirmed;
}

void SelectionDialog::ItemChanged(int index) {
  // An index of -1, as in an empty list, is ignored.
  if (!choices_ || index < 0) return;
  choices_->SelectItem(index);
  // Asked only after SelectItem, so the radios follow the item just chosen.
  const bool enabled = choices_->StyleEnabled();
  rdo_View->setEnabled(enabled);
  rdo_File->setEnabled(enabled);
  IconImage->SetFormat(choices_->FormatAt(index));
}

}  // namespace zemat::app
