#pragma once
// TabKonfig: every user setting. The controls write into the Settings as they change and show
// them again on ShowSettings; the settings file itself is the main window's business.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "station/port_choice.h"
#include "config/settings.h"

namespace zemat::app {

class ConfigPage final : public QWidget {
  Q_OBJECT
 public:
  ConfigPage(Settings& settings, QWidget* parent = nullptr);

  // Puts the settings (fields, formats, header options, port list and its selection) into the
  // controls without counting as clicks.
  void ShowSettings();
  // The cable label of the port group.
  void ShowCableLabel(const std::string& label);

  QButtonGroup* RGrpDate;
  QButtonGroup* RGrpYear;
  QButtonGroup* RGrpdeci;
  QButtonGroup* RGrpEncoding;
  QListWidget* Listboxfields;
  QLabel* CableLabel;
  QComboBox* EditComport;
  QCheckBox* CBHeader;
  QCheckBox* CBDimension;
  QCheckBox* CBtimestamp;
  QCheckBox* CBNumberRows;
  QCheckBox* cbsvers;
  QCheckBox* CBFastCheck;
  QLineEdit* EditCompany;
  QLineEdit* EditTechnician;

 signals:
  // A click on a header check box or on cbsvers: the export options follow the settings.
  void headerOptionClicked();

 private:
  QWidget* BuildLeftColumn();
  QWidget* BuildFieldColumn();
  QWidget* BuildRightColumn();
  QCheckBox* HeaderBox(const QString& caption, bool Settings::*flag, QWidget* parent);
  QLineEdit* ReportField(const QString& caption, std::string Settings::*text, QWidget* parent, QFormLayout* layout);

  Settings& settings_;
};

}  // namespace zemat::app
