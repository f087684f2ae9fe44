#include "table/catalogue.h"

namespace zemat {

// The list caption of entry 4 ends in a blank and entry 21 has none: that is how the
// configuration page has always shown them.
const std::array<std::string_view, 24> ListCaptions = {
    "Serial No.", "Customer No.", "Date / Time", "Fuel", "T - combustion air ", "T - flue gas",
    "T - boiler", "O2", "CO2", "CO", "CO - [@ 0% O2]", "NO", "NOx", "SO2", "NO2", "P", "Lambda", "Qa",
    "ETA", "Fuel Flow", "Soot", "", "Oil derivate", "Draft [corr]",
};

const std::array<std::string_view, 24> EnglishHeadings = {
    "Serial No.", "Cust.No.", "Time", "Fuel", "TA", "TG", "TB", "O2", "CO2", "CO", "CO-0%", "NO",
    "NOx", "SO2", "NO2", "P", "Lambda", "Qa", "Eta", "Flow", "Soot", "St 2", "Oil der.", "Draft[corr]",
};

const std::array<std::string_view, 24> ItalianHeadings = {
    "N.matricola", "Codice impianto", "Data/ora", "Combustibile", "T Aria Comb.", "T Fumi", "T Caldaia",
    "O2", "CO2", "CO", "CO-0%", "NO", "NOx", "SO2", "NO2", "Press.", "Indice aria", "Perdita",
    "Rendimento", "Portata", "N.Bacharach", "St 2", "Oil der.", "Tiraggio corr.",
};

// "\xb0" is the degree sign in Windows-1252.
const std::array<std::string_view, 24> UnitSuffixes = {
    "", "", "", "", "/ C\xb0", "/ C\xb0", "/ C\xb0", "/ Vol%", "/ Vol%", "/ ppm", "/ ppm", "/ ppm",
    "/ ppm", "/ ppm", "/ ppm", "/ hPa", "", "/ %", "/ %", "", "", "", "", "/ Pa",
};

const std::array<std::string_view, 4> CustomerHeadings = {"Cliente", "No.Install.", "No.Intervento",
                                                           "Codice impianto"};

}  // namespace zemat
