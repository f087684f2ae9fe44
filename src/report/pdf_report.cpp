/*
 * Builds the PDF report in two passes. Heading, Block and Signatures first measure everything into
 * groups of pieces, each with a height in points and a closure that draws it later. PageFlow then
 * places those pieces on pages, and only after that does Paint draw each page's pieces and its
 * frame, because the total page count is known only at that point. All measuring uses the writer
 * as the paint device, so that wrapped lines and font metrics match what is drawn at its
 * resolution.
 */
#include "report/pdf_report.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <vector>

#include "export/output_sink.h"
#include "report/page_flow.h"
#include "report/text_lines.h"

namespace zemat::report {

namespace {

// Everything is laid out in points (1/72 inch) and drawn in the writer's units.
constexpr int kResolution = 600;  // dots per inch of the writer's coordinates
// A4 in points: 210 × 297 mm.
constexpr double kPageWidth = 595.28, kPageHeight = 841.89;  // A4
constexpr double kSide = 50, kTop = 64, kBottom = 60;         // margins
// 595.28 − 2 × 50 = 495.28 points.
constexpr double kContentWidth = kPageWidth - 2 * kSide;
constexpr double kCellPadding = 3;
// A table row taller than this is broken between its lines rather than kept whole.
constexpr double kRowKeptWhole = 200;
const QString kTypeface = QStringLiteral("DejaVu Sans");
const QString kNoValue = QStringLiteral("\u2013");

// Points to writer dots: at 600 dpi one point is 600 / 72 ≈ 8.33 dots, so kSide 50 becomes about
// 416.7.
constexpr double Dots(double points) { return points * kResolution / 72.0; }

// The byte count is passed explicitly, so conversion does not stop at a terminator.
QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QFont Font(double points, bool bold = false) {
  QFont font(kTypeface);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A value with its unit, or the dash of a value the record does not have.
QString ValueText(const std::string& value, const std::string& unit) {
  // "" gives the dash, "12.5" with "V" gives "12.5 V", and "12.5" without a unit stays "12.5".
  if (value.empty()) return kNoValue;
  return unit.empty() ? Text(value) : Text(value) + u' ' + Text(unit);
}

// Holds the measured groups between layout and drawing; the draw closures capture `this`, so they
// may only run while this painter lives.
class ReportPainter {
 public:
  ReportPainter(QPdfWriter& writer, const ReportDocument& report)
      : writer_(writer), report_(report), body_(Font(9.5)), bold_(Font(9.5, true)), title_(Font(16, true)),
        blockTitle_(Font(11, true)), small_(Font(8)) {}

  // Groups are collected in reading order: heading, one per block (or the no-measurements line),
  // then signatures.
  void Paint() {
    Heading();
    if (report_.blocks.empty()) {
      groups_.push_back({Line(QStringLiteral("This readout holds no measurements."), bold_, 0, kContentWidth)});
    }
    for (const ReportBlock& block : report_.blocks) Block(block);
    Signatures();

    // Usable height per page is 841.89 − 64 − 60 = 717.89 points, with 14 points between groups.
    PageFlow flow(kPageHeight - kTop - kBottom, 14);
    for (const std::vector<Piece>& group : groups_) flow.AddGroup(group);
    const std::vector<Page>& pages = flow.Pages();

    // A painter that cannot start on the writer is reported as an ExportFailure; nothing is drawn.
    if (!painter_.begin(&writer_)) throw ExportFailure("the PDF report could not be started");
    for (size_t p = 0; p < pages.size(); ++p) {
      // The writer already has its first page, so a new page is opened only before the second and
      // later ones.
      if (p > 0) writer_.newPage();
      // Flow positions count from the top of the content area; kTop shifts them onto the paper.
      for (const PlacedPiece& placed : pages[p]) placed.piece->draw(kTop + placed.y);
      // The frame is drawn after the page's pieces, with 1-based page numbers.
      PageFrame(static_cast<int>(p) + 1, static_cast<int>(pages.size()));
    }
    painter_.end();
  }

 private:
  using Cells = std::vector<QString>;

  // One table row: each cell wrapped into its column; kept whole when short.
  void AddRow(std::vector<Piece>& group, const Cells& cells, const std::vector<double>& widths, const QFont& font,
              bool shaded) {
    std::vector<QStringList> lines;
    // Starting at 1 keeps a row with no cells one line high.
    int count = 1;
    for (size_t c = 0; c < cells.size(); ++c) {
      // Each cell is wrapped to its column width minus padding on both sides, converted to dots
      // because WrapText measures in the writer's units.
      lines.push_back(WrapText(cells[c], font, Dots(widths[c] - 2 * kCellPadding), &writer_));
      count = std::max(count, static_cast<int>(lines.back().size()));
    }
    const double lineHeight = LineHeight(font);
    // The ascent stays in dots: it is added to an already converted y when drawing.
    const double ascent = QFontMetricsF(font, &writer_).ascent();
    // Lines first..last-1 of the row's cells; the rule under the row comes with its last line.
    auto drawLines = [this, lines, widths, font, lineHeight, ascent, shaded, count](int first, int last, double y,
                                                                                   double height) {
      if (shaded) painter_.fillRect(QRectF(Dots(kSide), Dots(y), Dots(kContentWidth), Dots(height)), QColor(232, 236, 240));
      painter_.setFont(font);
      painter_.setPen(Qt::black);
      double x = kSide;
      for (size_t c = 0; c < lines.size(); ++c) {
        // A cell with fewer lines than the tallest one leaves the rest of its column blank.
        for (int i = first; i < last && i < lines[c].size(); ++i) {
          const double top = y + (first == 0 ? kCellPadding : 0) + (i - first) * lineHeight;
          painter_.drawText(QPointF(Dots(x + kCellPadding), Dots(top) + ascent), lines[c][i]);
        }
        x += widths[c];
      }
      // Only the piece holding the row's last line draws the rule, along its bottom edge.
      if (last < count) return;
      painter_.setPen(QPen(QColor(190, 190, 190), Dots(0.5)));
      painter_.drawLine(QPointF(Dots(kSide), Dots(y + height)), QPointF(Dots(kSide + kContentWidth), Dots(y + height)));
    };
    // For example, 3 lines at 12 points give 3 × 12 + 6 = 42, well under 200, so the row stays one
    // piece.
    const double whole = count * lineHeight + 2 * kCellPadding;
    if (whole <= kRowKeptWhole) {
      group.push_back({whole, [=](double y) { drawLines(0, count, y, whole); }});
      return;
    }
    // Each line becomes its own piece. The first and last lines carry the padding, so for two or
    // more lines the heights add up to `whole`.
    for (int i = 0; i < count; ++i) {
      const double height = lineHeight + (i == 0 || i == count - 1 ? kCellPadding : 0);
      group.push_back({height, [=](double y) { drawLines(i, i + 1, y, height); }});
    }
  }

  // Line spacing in dots turned back into points (dots × 72 / 600).
  double LineHeight(const QFont& font) const { return QFontMetricsF(font, &writer_).lineSpacing() * 72.0 / kResolution; }

  // A line of text of its own (a title, a message).
  Piece Line(const QString& text, const QFont& font, double spaceBelow, double width) {
    // Wraps to `width` but always draws from the left margin. The height is the number of lines
    // times the line height, plus `spaceBelow`.
    const QStringList lines = WrapText(text, font, Dots(width), &writer_);
    const double lineHeight = LineHeight(font);
    const double ascent = QFontMetricsF(font, &writer_).ascent();
    return {lines.size() * lineHeight + spaceBelow, [this, lines, font, lineHeight, ascent](double y) {
              painter_.setFont(font);
              painter_.setPen(Qt::black);
              for (qsizetype i = 0; i < lines.size(); ++i)
                painter_.drawText(QPointF(Dots(kSide), Dots(y + i * lineHeight) + ascent), lines[i]);
            }};
  }

  void Facts(std::vector<Piece>& group, const std::vector<ReportFact>& facts) {
    // A 150-point label column and a value column of 345.28 points.
    static const std::vector<double> widths = {150, kContentWidth - 150};
    for (const ReportFact& fact : facts) AddRow(group, {Text(fact.label), Text(fact.value)}, widths, body_, false);
  }

  void Heading() {
    const ReportHeading& h = report_.heading;
    std::vector<Piece> group;
    group.push_back(Line(QStringLiteral("Measurement report"), title_, 8, kContentWidth));
    std::vector<ReportFact> facts;
    // Company and technician rows appear only when set. Instrument and serial number rows always
    // appear, as a blank cell when empty.
    if (!h.company.empty()) facts.push_back({"Company", h.company});
    if (!h.technician.empty()) facts.push_back({"Technician", h.technician});
    facts.push_back({"Instrument", h.instrument});
    facts.push_back({"Serial number", h.serialNumber});
    facts.push_back({"Measurements", std::to_string(report_.blocks.size())});
    if (!report_.createdAt.empty()) facts.push_back({"Created", report_.createdAt});
    Facts(group, facts);
    groups_.push_back(std::move(group));
  }

  void Block(const ReportBlock& block) {
    std::vector<Piece> group;
    group.push_back(Line(Text(block.title), blockTitle_, 4, kContentWidth));
    Facts(group, block.facts);
    // A 6-point spacer that draws nothing.
    group.push_back({6, [](double) {}});

    // The quantity, then one column per value: the value of a measurement, or each test and the
    // average of a series.
    const double quantityWidth = block.columns.size() <= 1 ? 200 : 130;
    std::vector<double> widths = {quantityWidth};
    // The max of 1 avoids dividing by zero when a block has no columns. With 3 columns: (495.28 −
    // 130) / 3 ≈ 121.76 points each.
    const double valueWidth = (kContentWidth - quantityWidth) / static_cast<double>(std::max<size_t>(1, block.columns.size()));
    Cells head = {QStringLiteral("Quantity")};
    for (const std::string& column : block.columns) {
      widths.push_back(valueWidth);
      head.push_back(Text(column));
    }
    AddRow(group, head, widths, bold_, true);
    for (const ReportLine& line : block.lines) {
      Cells cells = {Text(line.quantity)};
      for (const std::string& value : line.values) cells.push_back(ValueText(value, line.unit));
      // Pads missing values with the dash and drops values beyond the columns. With 2 columns and
      // 1 value: quantity, value, "–".
      cells.resize(widths.size(), kNoValue);
      AddRow(group, cells, widths, body_, false);
    }
    groups_.push_back(std::move(group));
  }

  void Signatures() {
    // Each signature line is (495.28 − 30) / 2 = 232.64 points wide.
    static constexpr double gap = 30, width = (kContentWidth - gap) / 2;
    std::vector<Piece> group;
    // One 70-point piece: the lines lie 50 points below its top, and the labels sit 3 points under
    // them.
    group.push_back({70, [this](double y) {
                       painter_.setPen(QPen(Qt::black, Dots(0.6)));
                       painter_.setFont(small_);
                       const double ascent = QFontMetricsF(small_, &writer_).ascent();
                       const QString labels[] = {QStringLiteral("Place, date and signature of the technician"),
                                                 QStringLiteral("Signature of the customer")};
                       for (int i = 0; i < 2; ++i) {
                         // The second line starts at 50 + 232.64 + 30 = 312.64 points.
                         const double x = kSide + i * (width + gap), line = y + 50;
                         painter_.drawLine(QPointF(Dots(x), Dots(line)), QPointF(Dots(x + width), Dots(line)));
                         painter_.drawText(QPointF(Dots(x), Dots(line + 3) + ascent), labels[i]);
                       }
                     }});
    groups_.push_back(std::move(group));
  }

  // The running head (company, instrument and serial number) and the page number.
  void PageFrame(int page, int pages) {
    const ReportHeading& h = report_.heading;
    painter_.setFont(small_);
    painter_.setPen(QColor(80, 80, 80));
    // The company on the left, the instrument on the right; each cut short rather than overlap.
    const QFontMetricsF metrics(small_, &writer_);
    // The head lies in the top margin at 30 points, the rule at 48 points, and the foot 20 points
    // below the content area.
    const QRectF head(Dots(kSide), Dots(kTop - 34), Dots(kContentWidth), Dots(14));
    // Without a company, the report's title stands in the left slot.
    const QString company = Text(h.company.empty() ? "Measurement report" : h.company);
    const QString instrument = Text(h.instrument + "  " + h.serialNumber);
    painter_.drawText(head, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(company, Qt::ElideRight, Dots(kContentWidth * 0.6)));
    painter_.drawText(head, Qt::AlignRight | Qt::AlignVCenter,
                      metrics.elidedText(instrument, Qt::ElideRight, Dots(kContentWidth * 0.38)));
    painter_.setPen(QPen(QColor(150, 150, 150), Dots(0.5)));
    painter_.drawLine(QPointF(Dots(kSide), Dots(kTop - 16)), QPointF(Dots(kSide + kContentWidth), Dots(kTop - 16)));
    painter_.setPen(QColor(80, 80, 80));
    const QRectF foot(Dots(kSide), Dots(kPageHeight - kBottom + 20), Dots(kContentWidth), Dots(14));
    painter_.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("Page %1 of %2").arg(page).arg(pages));
  }

  QPdfWriter& writer_;
  const ReportDocument& report_;
  QPainter painter_;
  QFont body_, bold_, title_, blockTitle_, small_;
  // PageFlow keeps pointers to the pieces in these vectors, so groups_ must not change between
  // layout and drawing.
  std::vector<std::vector<Piece>> groups_;
};

}  // namespace

std::string PdfReportBytes(const ReportDocument& report) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    // Zero margins in full-page mode put the drawing origin at the paper's corner, so the report's
    // own margins are the only ones.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    writer.setTitle(Text("Measurement report " + report.heading.instrument + " " + report.heading.serialNumber));
    writer.setCreator(QStringLiteral("zemat"));
    // A temporary painter; its references to writer and report stay valid for the whole call.
    ReportPainter(writer, report).Paint();
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace zemat::report
