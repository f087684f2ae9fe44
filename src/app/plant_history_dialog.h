#pragma once
// A plant's history: efficiency, CO, O2 and flue-gas temperature of every archived measurement of
// one plant code (or customer number) over time, one chart each. The plant is chosen in a list of
// every plant the archive knows.
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <array>
#include <string>

namespace zemat {
class Archive;
}

namespace zemat::app {

class PlantHistoryDialog final : public QDialog {
  Q_OBJECT
 public:
  PlantHistoryDialog(Archive& archive, const std::string& plant, QWidget* parent = nullptr);

  // Shows the charts of that plant (Windows-1252, as the archive gives it).
  void ShowPlant(const std::string& plant);
  std::string ShownPlant() const { return shown_; }
  // How many points the chart of value `chart` (0 ETA, 1 CO, 2 O2, 3 flue-gas temperature) shows.
  int PointCount(int chart) const;

  QComboBox* Plants;
  QLabel* Summary;
  std::array<QChartView*, 4> Charts{};

 private:
  Archive& archive_;
  std::string shown_;
};

}  // namespace zemat::app
