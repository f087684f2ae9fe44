/*
 * Builds one family's page from TextsOf(page). It stacks the driver caption's heading, then the
 * Info, export and clear groups, then a stretch. The Info builder creates the six value labels and
 * files them in values_ under their ValueLabel, and SetValue, Value and EmptyValues work only
 * through that map. The three builders create BtInfo, BtExport and BtClear, so
 * SetOperationsEnabled relies on the constructor having run all three.
 */
#include "app/family_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/page_heading.h"
#include "instruments/driver.h"

namespace zemat::app {

namespace {

constexpr QSize kButtonSize(110, 27);

// Decodes each entry as Latin-1 and joins the entries with newlines, keeping any trailing blanks:
// {"a ", "b"} gives "a \nb".
QString Lines(const std::vector<const char*>& lines) {
  QStringList joined;
  for (const char* line : lines) joined << QString::fromLatin1(line);
  return joined.join(QLatin1Char('\n'));
}

// Plain text shows captions literally, and top alignment keeps a short text at the top when the
// group grows taller than it.
QLabel* TextLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Every operation button gets the same fixed 110 x 27 size, whatever its caption.
QPushButton* OperationButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setFixedSize(kButtonSize);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A titled group: the text on the left, the button at the bottom right.
QGroupBox* Group(const QString& title, QWidget* body, QPushButton* button, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(10, 6, 10, 8);
  layout->addWidget(body, 1);
  layout->addWidget(button, 0, Qt::AlignBottom);
  return group;
}

}  // namespace

FamilyPage::FamilyPage(Family page, QWidget* parent) : QWidget(parent), page_(page) {
  const FamilyTexts& texts = TextsOf(page);
  const std::string_view caption = DriverOf(page).caption;
  // The caption is a string_view that need not end in a terminator, so its length is passed
  // explicitly.
  auto* heading = MakePageHeading(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(8);
  layout->addWidget(heading);
  layout->addWidget(BuildInfoGroup(texts));
  layout->addWidget(BuildExportGroup(texts));
  layout->addWidget(BuildClearGroup(texts));
  // The stretch keeps the three groups packed at the top when the page is taller than they need.
  layout->addStretch(1);
}

QWidget* FamilyPage::BuildInfoGroup(const FamilyTexts& texts) {
  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  // The explanation spans all four grid columns: two caption and value pairs side by side.
  grid->addWidget(TextLabel(Lines(texts.infoLines), body), 0, 0, 1, 4);
  // Row 1 is an empty gap between the explanation and the values.
  grid->addItem(new QSpacerItem(0, 4), 1, 0);
  // Entries 0 to 2 fill column 0 and entries 3 to 5 fill column 2, each on rows 2 to 4, with the
  // value one column to the right. For example, i = 4 gives row 3, caption in column 2, value in
  // column 3.
  for (int i = 0; i < 6; ++i) {
    const int row = 2 + i % 3;
    const int column = i < 3 ? 0 : 2;
    grid->addWidget(TextLabel(QString::fromLatin1(texts.values[i].caption), body), row, column);
    auto* value = new QLabel(QStringLiteral("-"), body);
    value->setTextFormat(Qt::PlainText);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setAutoFillBackground(true);
    value->setBackgroundRole(QPalette::Base);
    value->setContentsMargins(3, 0, 3, 0);
    // Left-column values (unit, serial number, version) get 120 px and the counters get 50 px.
    value->setMinimumWidth(i < 3 ? 120 : 50);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    grid->addWidget(value, row, column + 1);
    // If two entries share a label, the later one takes the map slot.
    values_[texts.values[i].label] = value;
  }
  // A 3:1 stretch gives the left value column most of the spare width.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 1);
  BtInfo = OperationButton(QStringLiteral("Start Info"), this);
  return Group(QString::fromLatin1(texts.infoTitle), body, BtInfo, this);
}

QWidget* FamilyPage::BuildExportGroup(const FamilyTexts& texts) {
  BtExport = OperationButton(QStringLiteral("Execute Export"), this);
  return Group(QString::fromLatin1(texts.exportTitle), TextLabel(Lines(texts.exportLines), this), BtExport, this);
}

QWidget* FamilyPage::BuildClearGroup(const FamilyTexts& texts) {
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // clearLines must not be empty: its first line becomes the bold dark-red warning.
  auto* warning = TextLabel(QString::fromLatin1(texts.clearLines.front()), body);
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  QPalette red = warning->palette();
  red.setColor(QPalette::WindowText, QColor(160, 0, 0));
  warning->setPalette(red);
  layout->addWidget(warning);
  // The remaining clear lines, from the second onward, are joined into one plain label under the
  // warning.
  layout->addWidget(TextLabel(Lines({texts.clearLines.begin() + 1, texts.clearLines.end()}), body));
  BtClear = OperationButton(QStringLiteral("Clear Memory"), this);
  return Group(QString::fromLatin1(texts.clearTitle), body, BtClear, this);
}

void FamilyPage::SetValue(ValueLabel label, const QString& text) {
  // A label absent from values_ is skipped without effect.
  if (const auto found = values_.find(label); found != values_.end()) found->second->setText(text);
}

QString FamilyPage::Value(ValueLabel label) const {
  const auto found = values_.find(label);
  // An absent label reads as an empty string.
  return found != values_.end() ? found->second->text() : QString();
}

void FamilyPage::EmptyValues() {
  // Clearing leaves the labels empty, not the "-" they were created with.
  for (auto& [label, value] : values_) value->clear();
}

void FamilyPage::SetOperationsEnabled(bool enabled) {
  // Enables or disables all three operation buttons together.
  for (QPushButton* button : {BtInfo, BtExport, BtClear}) button->setEnabled(enabled);
}

}  // namespace zemat::app
