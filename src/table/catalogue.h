#pragma once
// The catalogue of the 24 selectable fields, their headings, units and the row labels.
#include <array>
#include <string_view>

namespace zemat {

enum class HeadingLanguage { English, Italian };

// Catalogue indexes by meaning (the order of the configuration page's field list).
namespace field {
inline constexpr int SerialNo = 0, CustomerNo = 1, DateTime = 2, Fuel = 3, TAir = 4, TFlue = 5, TBoiler = 6,
                     O2 = 7, CO2 = 8, CO = 9, CO0 = 10, NO = 11, NOx = 12, SO2 = 13, NO2 = 14, Pressure = 15,
                     Lambda = 16, Qa = 17, Eta = 18, FuelFlow = 19, Soot = 20, Soot2 = 21, OilDerivate = 22,
                     DraftCorr = 23;
}

// Windows-1252 texts: the degree sign of "/ C°" is the byte 0xB0.
extern const std::array<std::string_view, 24> ListCaptions;
extern const std::array<std::string_view, 24> EnglishHeadings;
extern const std::array<std::string_view, 24> ItalianHeadings;
extern const std::array<std::string_view, 24> UnitSuffixes;
extern const std::array<std::string_view, 4> CustomerHeadings;

// The corner cell (0, 0) of the Italian heading row.
inline constexpr std::string_view ItalianCornerHeading = "Prova";

}  // namespace zemat
