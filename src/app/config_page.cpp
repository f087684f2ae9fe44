/*
 * Builds the configuration page in three columns and ties each control to a field of the shared
 * Settings. Controls write to settings_ only from user-driven signals (idClicked, itemChanged,
 * clicked, textEdited, activated). ShowSettings copies settings_ back into every control, with the
 * signals that could write back blocked or not emitted, so showing the values does not store them
 * again. The check boxes made by HeaderBox also emit headerOptionClicked after storing their flag.
 * ShowSettings reads the widget pointers that the Build functions fill, so the columns are built
 * first.
 */
#include "app/config_page.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/page_heading.h"
#include "app/text_codec.h"
#include "table/catalogue.h"

namespace zemat::app {

namespace {

// A radio group: a titled box whose buttons carry the item index as their id.
QGroupBox* RadioGroup(const QString& title, const QStringList& items, QButtonGroup*& group, QWidget* parent) {
  // The group comes back through the reference parameter, so the caller's member is set before it
  // is connected. Example: "ccyy.mm.dd   hh:mm" is id 2, stored as DateFormatIndex 2.
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(2);
  layout->setContentsMargins(8, 4, 8, 6);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    layout->addWidget(button);
  }
  return box;
}

// Checks the item `index`; an index outside the items leaves none checked.
void ShowRadioIndex(QButtonGroup* group, int index) {
  QSignalBlocker blocker(group);
  if (QAbstractButton* button = group->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group will not uncheck its checked button, so exclusivity is lifted while every
  // button is cleared. Example: a stored index of 7 in a five-item group finds no button and
  // leaves all five unchecked.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

ConfigPage::ConfigPage(Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
  auto* heading = MakePageHeading(QStringLiteral("Configuration"), this);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  // The heading spans all three columns. Column 1 takes the spare width because the side columns
  // get fixed widths of 160 and 180 pixels.
  grid->addWidget(heading, 0, 0, 1, 3);
  grid->addWidget(BuildLeftColumn(), 1, 0);
  grid->addWidget(BuildFieldColumn(), 1, 1);
  grid->addWidget(BuildRightColumn(), 1, 2);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);

  // Needs the widgets the three Build functions have just created.
  ShowSettings();
}

QWidget* ConfigPage::BuildLeftColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(RadioGroup(QStringLiteral("Date Time format"),
                               {QStringLiteral("dd.mm.ccyy   hh:mm"), QStringLiteral("mm.dd.ccyy   hh:mm"),
                                QStringLiteral("ccyy.mm.dd   hh:mm"), QStringLiteral("ccyy-mm-dd   hh:mm"),
                                QStringLiteral("ccyy/mm/dd hh:mm")},
                               RGrpDate, column));
  layout->addWidget(RadioGroup(QStringLiteral("Year format"), {QStringLiteral("CCYY"), QStringLiteral("YY")},
                               RGrpYear, column));
  layout->addWidget(RadioGroup(QStringLiteral("Decimal delimiter"), {QStringLiteral("Comma"), QStringLiteral("Point")},
                               RGrpdeci, column));
  // Text, CSV, tab text and HTML only; the other formats keep their own encodings.
  layout->addWidget(RadioGroup(QStringLiteral("Text encoding"), {QStringLiteral("Windows-1252"), QStringLiteral("UTF-8")},
                               RGrpEncoding, column));
  layout->addStretch(1);
  // idClicked comes only from clicks, so checking a button from code stores nothing.
  connect(RGrpDate, &QButtonGroup::idClicked, this, [this](int id) { settings_.DateFormatIndex = id; });
  connect(RGrpYear, &QButtonGroup::idClicked, this, [this](int id) { settings_.YearFormatIndex = id; });
  connect(RGrpdeci, &QButtonGroup::idClicked, this, [this](int id) { settings_.DecimalDelimiterIndex = id; });
  connect(RGrpEncoding, &QButtonGroup::idClicked, this, [this](int id) { settings_.TextEncodingIndex = id; });
  column->setFixedWidth(160);
  return column;
}

QWidget* ConfigPage::BuildFieldColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(QStringLiteral("Fields"), column));
  Listboxfields = new QListWidget(column);
  Listboxfields->setUniformItemSizes(true);
  Listboxfields->setSelectionMode(QAbstractItemView::SingleSelection);
  // The captions come from the field catalogue, so the list and the table columns cannot drift.
  for (std::string_view caption : ListCaptions) {
    auto* item = new QListWidgetItem(FromCp1252(caption), Listboxfields);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The 13-pixel height, together with uniform item sizes, keeps the long field list compact.
    item->setSizeHint(QSize(0, 13));
  }
  layout->addWidget(Listboxfields, 1);

  // The PDF report's header; both may stay empty.
  auto* report = new QGroupBox(QStringLiteral("PDF report"), column);
  auto* reportLayout = new QFormLayout(report);
  reportLayout->setContentsMargins(6, 2, 6, 4);
  reportLayout->setHorizontalSpacing(4);
  reportLayout->setVerticalSpacing(2);
  EditCompany = ReportField(QStringLiteral("Company"), &Settings::Company, report, reportLayout);
  EditTechnician = ReportField(QStringLiteral("Technician"), &Settings::Technician, report, reportLayout);
  layout->addWidget(report);
  connect(Listboxfields, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = Listboxfields->row(item);
    // itemChanged fires for any change of an item, so the check state is read again each time;
    // rows beyond kFieldCount are ignored.
    if (row >= 0 && row < kFieldCount) settings_.FieldSelected[row] = item->checkState() == Qt::Checked;
  });
  return column;
}

// The flag is a member pointer, so one helper serves every boolean option. clicked fires only on
// user clicks, so setChecked from code neither stores the flag nor emits headerOptionClicked.
QCheckBox* ConfigPage::HeaderBox(const QString& caption, bool Settings::*flag, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  connect(box, &QCheckBox::clicked, this, [this, flag](bool checked) {
    settings_.*flag = checked;
    emit headerOptionClicked();
  });
  return box;
}

QLineEdit* ConfigPage::ReportField(const QString& caption, std::string Settings::*text, QWidget* parent,
                                   QFormLayout* layout) {
  // textEdited, unlike textChanged, fires only for typing, so setText in ShowSettings does not
  // write back. At most 80 characters are taken, stored in Windows-1252.
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(80);
  layout->addRow(caption, edit);
  connect(edit, &QLineEdit::textEdited, this, [this, text](const QString& value) { settings_.*text = ToCp1252(value); });
  return edit;
}

QWidget* ConfigPage::BuildRightColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);

  auto* ports = new QGroupBox(QStringLiteral("Comports QVR 310"), column);
  ports->setToolTip(QStringLiteral("Select the Comport, which you are using for QVR 310"));
  auto* portLayout = new QVBoxLayout(ports);
  portLayout->setContentsMargins(8, 4, 8, 8);
  CableLabel = new QLabel(QStringLiteral("---"), ports);
  CableLabel->setToolTip(QStringLiteral("Zeigt ob ein USB Kabel angeschlossen ist"));
  EditComport = new QComboBox(ports);
  QFont bold = EditComport->font();
  bold.setBold(true);
  EditComport->setFont(bold);
  EditComport->setToolTip(
      QStringLiteral("Schnittstelle auswählen.\nEin angeschlossenes USB-Kabel wird in die Liste aufgenommen."));
  portLayout->addWidget(CableLabel);
  portLayout->addWidget(EditComport);
  // activated fires only on a user choice. The index is a position in PortEntries, because
  // ShowSettings fills the box from that list in order.
  connect(EditComport, &QComboBox::activated, this, [this](int index) { settings_.SelectedPortEntry = index; });
  layout->addWidget(ports);

  // Families B and C find their cable by themselves.
  auto* automatic = new QGroupBox(QStringLiteral("Comport RZ470Plus"), column);
  auto* automaticLayout = new QVBoxLayout(automatic);
  automaticLayout->setContentsMargins(8, 4, 8, 8);
  automaticLayout->addWidget(new QLabel(QStringLiteral("automatico"), automatic));
  layout->addWidget(automatic);

  auto* header = new QGroupBox(QStringLiteral("Header"), column);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(8, 4, 8, 8);
  headerLayout->setSpacing(2);
  CBHeader = HeaderBox(QStringLiteral("Insert Headline"), &Settings::InsertHeadline, header);
  CBDimension = HeaderBox(QStringLiteral("Insert units"), &Settings::InsertUnits, header);
  CBtimestamp = HeaderBox(QStringLiteral("Time Stamp"), &Settings::TimeStamp, header);
  CBNumberRows = HeaderBox(QStringLiteral("Number Rows"), &Settings::NumberRows, header);
  for (QCheckBox* box : {CBHeader, CBDimension, CBtimestamp, CBNumberRows}) headerLayout->addWidget(box);
  layout->addWidget(header);

  auto* protocol = new QGroupBox(column);
  auto* protocolLayout = new QVBoxLayout(protocol);
  protocolLayout->setContentsMargins(8, 6, 8, 6);
  // Made with HeaderBox as well, so this box and the fast-export box also emit
  // headerOptionClicked.
  cbsvers = HeaderBox(QStringLiteral("QVR 310 Vers 2.x, 3.x"), &Settings::Vers23Protocol, protocol);
  protocolLayout->addWidget(cbsvers);
  layout->addWidget(protocol);

  auto* plus = new QGroupBox(QStringLiteral("Data Export RZ470"), column);
  auto* plusLayout = new QVBoxLayout(plus);
  plusLayout->setContentsMargins(8, 4, 8, 6);
  CBFastCheck = HeaderBox(QStringLiteral("Fast export"), &Settings::FastPlusExport, plus);
  CBFastCheck->setToolTip(
      QStringLiteral("Check the record dates while the records are read, instead of reading every record once more "
                     "beforehand at 9600 bit/s"));
  plusLayout->addWidget(CBFastCheck);
  layout->addWidget(plus);


  layout->addStretch(1);
  column->setFixedWidth(180);
  return column;
}

void ConfigPage::ShowSettings() {
  ShowRadioIndex(RGrpDate, settings_.DateFormatIndex);
  ShowRadioIndex(RGrpYear, settings_.YearFormatIndex);
  ShowRadioIndex(RGrpdeci, settings_.DecimalDelimiterIndex);
  ShowRadioIndex(RGrpEncoding, settings_.TextEncodingIndex);
  {
    // Blocked so the check states set here do not run the itemChanged handler. Only rows present
    // in both the list and the field array are touched.
    QSignalBlocker blocker(Listboxfields);
    for (int i = 0; i < kFieldCount && i < Listboxfields->count(); ++i) {
      Listboxfields->item(i)->setCheckState(settings_.FieldSelected[i] ? Qt::Checked : Qt::Unchecked);
    }
  }
  {
    QSignalBlocker blocker(EditComport);
    EditComport->clear();
    for (const std::string& entry : settings_.PortEntries) EditComport->addItem(FromCp1252(entry));
    const int selected = settings_.SelectedPortEntry;
    // A stored selection outside the list shows no current port: 3 with two entries gives -1.
    EditComport->setCurrentIndex(selected >= 0 && selected < EditComport->count() ? selected : -1);
  }
  const std::pair<QCheckBox*, bool> boxes[] = {{CBHeader, settings_.InsertHeadline},
                                               {CBDimension, settings_.InsertUnits},
                                               {CBtimestamp, settings_.TimeStamp},
                                               {CBNumberRows, settings_.NumberRows},
                                               {cbsvers, settings_.Vers23Protocol},
                                               {CBFastCheck, settings_.FastPlusExport}};
  for (const auto& [box, checked] : boxes) {
    QSignalBlocker blocker(box);
    box->setChecked(checked);
  }
  // No blocker is needed here, because setText does not emit textEdited.
  EditCompany->setText(FromCp1252(settings_.Company));
  EditTechnician->setText(FromCp1252(settings_.Technician));
}

// The label text arrives in Windows-1252 and is converted for display.
void ConfigPage::ShowCableLabel(const std::string& label) { CableLabel->setText(FromCp1252(label)); }

}  // namespace zemat::app
