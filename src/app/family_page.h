#pragma once
// A family page: the "Info" group with its six value labels and "Start Info", the export group
// with "Execute Export" and the "Clear memory" group with "Clear Memory".
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <map>

#include "app/family_texts.h"

namespace zemat::app {

class FamilyPage final : public QWidget {
  Q_OBJECT
 public:
  FamilyPage(Family page, QWidget* parent = nullptr);

  Family Which() const { return page_; }
  // A label the page does not have (the capacity on family B) is ignored.
  void SetValue(ValueLabel label, const QString& text);
  QString Value(ValueLabel label) const;
  // Empties the six value labels (entering the page).
  void EmptyValues();
  void SetOperationsEnabled(bool enabled);

  QPushButton* BtInfo;
  QPushButton* BtExport;
  QPushButton* BtClear;

 private:
  QWidget* BuildInfoGroup(const FamilyTexts& texts);
  QWidget* BuildExportGroup(const FamilyTexts& texts);
  QWidget* BuildClearGroup(const FamilyTexts& texts);

  Family page_;
  std::map<ValueLabel, QLabel*> values_;
};

}  // namespace zemat::app
