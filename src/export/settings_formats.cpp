#include "export/settings_formats.h"

namespace zemat {

void ApplyFormatSettings(TZorCustomExport& engine, const Settings& current, const Settings& gridMadeWith) {
  engine.TextEncoding =
      current.TextEncodingIndex == 1 ? TZorTextEncoding::teUtf8 : TZorTextEncoding::teWindows1252;
  // A radio group without a chosen item leaves the formatting's own start values: a point and
  // four-digit years.
  engine.GridFormats.DecimalChar = gridMadeWith.DecimalDelimiterIndex == 0 ? ',' : '.';
  engine.GridFormats.FourDigitYear = gridMadeWith.YearFormatIndex != 1;
  engine.GridFormats.DateFormatIndex = gridMadeWith.DateFormatIndex;
}

}  // namespace zemat
