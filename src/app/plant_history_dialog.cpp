/*
 * Shows one plant's archived measurements as four line charts in a two-by-two grid, beside a combo
 * box of every plant the archive knows. The constructor fills the list, builds empty chart views
 * and selects the requested plant, which reaches ShowPlant through the combo box's index signal or
 * directly. ShowPlant asks the archive for the history, writes the summary line and rebuilds each
 * chart from the same points, one per kCharts entry, in chart-view order.
 */
#include "app/plant_history_dialog.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/text_codec.h"
#include "archive/archive.h"

namespace zemat::app {

namespace {

// Pairs a title with a pointer to the optional PlantPoint member it plots, so one MakeChart serves
// all four charts.
struct ChartKind {
  const char* title;
  std::optional<double> PlantPoint::*value;
};
const ChartKind kCharts[] = {
    {"Efficiency (ETA) / %", &PlantPoint::eta},
    {"CO / ppm", &PlantPoint::co},
    {"O2 / Vol%", &PlantPoint::o2},
    {"Flue-gas temperature / \u00B0C", &PlantPoint::flueTemperature},
};

// Any other text form gives an invalid QDateTime; MakeChart skips such points.
QDateTime TimeOf(const std::string& measuredAt) {
  return QDateTime::fromString(QString::fromLatin1(measuredAt.c_str()), QStringLiteral("yyyy-MM-dd HH:mm"));
}

QChart* MakeChart(const ChartKind& kind, const std::vector<PlantPoint>& points) {
  auto* series = new QLineSeries;
  series->setPointsVisible(true);
  double low = 0, high = 0;
  qint64 first = 0, last = 0;
  for (const PlantPoint& p : points) {
    const std::optional<double>& value = p.*kind.value;
    const QDateTime when = TimeOf(p.measuredAt);
    if (!value || !when.isValid()) continue;
    const qint64 ms = when.toMSecsSinceEpoch();
    // The first plotted point seeds the bounds, so the zero start values never widen them.
    if (series->count() == 0) {
      low = high = *value;
      first = last = ms;
    }
    low = std::min(low, *value);
    high = std::max(high, *value);
    first = std::min(first, ms);
    last = std::max(last, ms);
    series->append(static_cast<qreal>(ms), *value);
  }
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setTitle(QString::fromUtf8(kind.title) + (series->count() == 0 ? QStringLiteral(" (no values)") : QString()));
  chart->addSeries(series);
  chart->setMargins(QMargins(2, 2, 2, 2));

  auto* time = new QDateTimeAxis;
  time->setFormat(QStringLiteral("dd.MM.yy"));
  time->setTickCount(4);
  // A single visit still gets an axis a few days wide.
  constexpr qint64 kDay = 24 * 3600 * 1000;
  // Example: a single visit gives first == last, widened by two days on each side into a four-day
  // axis; with no points both stay 0.
  if (last - first < kDay) {
    first -= 2 * kDay;
    last += 2 * kDay;
  }
  time->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
  auto* values = new QValueAxis;
  // At least one unit of headroom: low 4 and high 9 give margin 1 and range 3 to 10. The lower end
  // never goes below zero.
  const double margin = std::max((high - low) * 0.1, 1.0);
  values->setRange(std::max(0.0, low - margin), high + margin);
  values->applyNiceNumbers();
  chart->addAxis(time, Qt::AlignBottom);
  chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(time);
  series->attachAxis(values);
  return chart;
}

}  // namespace

PlantHistoryDialog::PlantHistoryDialog(Archive& archive, const std::string& plant, QWidget* parent)
    : QDialog(parent), archive_(archive) {
  setWindowTitle(QStringLiteral("Plant history"));
  resize(780, 560);
  Plants = new QComboBox(this);
  for (const PlantSummary& p : archive_.Plants()) {
    Plants->addItem(QStringLiteral("%1  (%2 %3)")
                        .arg(FromCp1252(p.plant))
                        .arg(p.readouts)
                        .arg(p.readouts == 1 ? QStringLiteral("readout") : QStringLiteral("readouts")),
                    FromCp1252(p.plant));
  }
  Summary = new QLabel(this);
  auto* charts = new QGridLayout;
  // Row i / 2, column i % 2: charts 0 and 1 on top, 2 and 3 below.
  for (size_t i = 0; i < Charts.size(); ++i) {
    Charts[i] = new QChartView(this);
    Charts[i]->setRenderHint(QPainter::Antialiasing);
    charts->addWidget(Charts[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Plants);
  layout->addWidget(Summary);
  layout->addLayout(charts, 1);
  layout->addWidget(close, 0, Qt::AlignRight);

  connect(Plants, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowPlant(ToCp1252(Plants->itemData(index).toString())); });
  // A changed index emits currentIndexChanged, which shows the plant; when the index is already
  // current or the plant is not listed, nothing fires, so ShowPlant is called directly.
  const int index = Plants->findData(FromCp1252(plant));
  if (index >= 0 && index != Plants->currentIndex()) {
    Plants->setCurrentIndex(index);  // shows it
  } else {
    ShowPlant(plant);
  }
}

void PlantHistoryDialog::ShowPlant(const std::string& plant) {
  shown_ = plant;
  std::vector<PlantPoint> points;
  // On an archive error the summary shows its text and points stay empty, so every chart reads
  // "(no values)".
  try {
    points = archive_.History(plant);
  } catch (const ArchiveError& error) {
    Summary->setText(QString::fromStdString(error.what()));
  }
  if (!points.empty()) {
    Summary->setText(QStringLiteral("%1: %2 measurements from %3 to %4")
                         .arg(FromCp1252(plant))
                         .arg(points.size())
                         .arg(TimeOf(points.front().measuredAt).toString(QStringLiteral("dd.MM.yyyy")))
                         .arg(TimeOf(points.back().measuredAt).toString(QStringLiteral("dd.MM.yyyy"))));
  }
  // setChart releases the previous chart without deleting it, so the old one is deleted after the
  // new one is set.
  for (size_t i = 0; i < Charts.size(); ++i) {
    QChart* old = Charts[i]->chart();
    Charts[i]->setChart(MakeChart(kCharts[i], points));
    delete old;
  }
}

int PlantHistoryDialog::PointCount(int chart) const {
  // Out-of-range indices and a chart without series count as zero points.
  if (chart < 0 || chart >= static_cast<int>(Charts.size())) return 0;
  const QList<QAbstractSeries*> series = Charts[static_cast<size_t>(chart)]->chart()->series();
  if (series.isEmpty()) return 0;
  return static_cast<int>(static_cast<QLineSeries*>(series.front())->count());
}

}  // namespace zemat::app
