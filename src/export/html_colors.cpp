/*
 * Resolves the colours and font faces of an HTML page from its options. A template number inside
 * the table picks a fixed row of ten colours in role order and the face list "Arial,Helvetica";
 * any other number reads the custom colour set and its faces. Colours become page text by
 * formatting their integer value in hexadecimal.
 */
#include "export/html_colors.h"

#include <array>
#include <cstdio>

namespace zemat {
namespace {

using Row = std::array<TZorColor, 10>;

// One row per fixed template, columns in role order (ActiveLink ... TableFontColor).
constexpr std::array<Row, 8> kTemplates = {{
    // ctStandard
    {0xFF0000, 0xFFFFFF, 0x0000FF, 0x000000, 0xFFFF00, 0x336699, 0xFFFFFF, 0xFFFFCF, 0xFFFFFF, 0x000000},
    // ctBW
    {0xBBBBBB, 0xFFFFFF, 0xAAAAAA, 0x000000, 0xDDDDDD, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xF3F3F3, 0x000000},
    // ctClassic
    {0xFF0000, 0x339966, 0x0066CC, 0x000000, 0x923FC1, 0x000000, 0xFF0000, 0x006BCE, 0x007AEC, 0xFFFFFF},
    // ctColorful
    {0xFF0000, 0x339966, 0x0066CC, 0x000000, 0x923FC1, 0xCC0033, 0xFFFFFF, 0xFFFFFF, 0xFAF100, 0xFFFFFF},
    // ctDark
    {0xFFFF00, 0x317676, 0xDDE760, 0xFFE760, 0xCCCC39, 0x3A9393, 0xFFFFFF, 0x004040, 0x000000, 0xFFFFFF},
    // ctGray
    {0xFF0000, 0xFFFFFF, 0x0000FF, 0x000000, 0xFFFF00, 0x808080, 0xFFFFFF, 0xFFFFFF, 0xEEEEEE, 0x000000},
    // ctMSMoney
    {0xFF0000, 0xFFFFFF, 0x0000FF, 0x000000, 0xAABBAA, 0xCEC6B5, 0x000000, 0xDEE7DE, 0xFFFBF0, 0x000080},
    // ctOlive
    {0xFF0000, 0xFFFFFF, 0x0000FF, 0x5F605F, 0xFFFF00, 0xCFC890, 0x000000, 0xFFFFFF, 0xFFFFCF, 0x000000},
}};

// The one face list that every fixed template shares.
constexpr const char* kDefaultFace = "Arial,Helvetica";

TZorColor CustomColor(const TZorHTMLColors& c, HtmlColorRole role) {
  switch (role) {
    case HtmlColorRole::ActiveLink: return c.ActiveLink;
    case HtmlColorRole::Background: return c.Background;
    case HtmlColorRole::DefaultLink: return c.DefaultLink;
    case HtmlColorRole::DefaultText: return c.DefaultText;
    case HtmlColorRole::VisitedLink: return c.VisitedLink;
    case HtmlColorRole::HeaderBackground: return c.HeaderBackground;
    case HtmlColorRole::HeadersFontColor: return c.HeadersFontColor;
    case HtmlColorRole::TableBackground: return c.TableBackground;
    case HtmlColorRole::TableOddBackground: return c.TableOddBackground;
    case HtmlColorRole::TableFontColor: return c.TableFontColor;
  }
  // Reached only by a role value outside the ten enumerators, which then reads as 0.
  return 0;
}

// ctCustom, and also a template number beyond the table (read from a damaged configuration).
bool IsCustom(const TZorHTMLOptions& options) {
  // Compared as size_t, so 8 (the first number past the table) and a negative value, which
  // converts to a huge one, both count as custom.
  return static_cast<size_t>(options.Template) >= kTemplates.size();
}

}  // namespace

TZorColor HtmlColor(const TZorHTMLOptions& options, HtmlColorRole role) {
  if (IsCustom(options)) return CustomColor(options.CustomColors, role);
  // Row by template, column by the role's value: template 0 with HeaderBackground (5) gives
  // 0x336699.
  return kTemplates[static_cast<size_t>(options.Template)][static_cast<size_t>(role)];
}

std::string HtmlColorText(TZorColor color) {
  char text[16];
  // %.6X pads with zeros to six digits, so 0xFF gives "#0000FF"; a wider value keeps all its
  // digits.
  std::snprintf(text, sizeof text, "#%.6X", static_cast<unsigned>(color));
  return text;
}

std::string HtmlColorText(const TZorHTMLOptions& options, HtmlColorRole role) {
  return HtmlColorText(HtmlColor(options, role));
}

std::string PageFontFace(const TZorHTMLOptions& options) {
  return IsCustom(options) ? options.CustomColors.DefaultFontFace : kDefaultFace;
}

std::string TableFontFace(const TZorHTMLOptions& options) {
  return IsCustom(options) ? options.CustomColors.TableFontFace : kDefaultFace;
}

}  // namespace zemat
