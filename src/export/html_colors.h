#pragma once
// The colours and font faces of an HTML page: eight fixed templates or the custom set.
#include <string>

#include "export/export_options.h"

namespace zemat {

// What a colour of the page is used for.
enum class HtmlColorRole : int {
  ActiveLink = 0,
  Background = 1,
  DefaultLink = 2,
  DefaultText = 3,
  VisitedLink = 4,
  HeaderBackground = 5,
  HeadersFontColor = 6,
  TableBackground = 7,
  TableOddBackground = 8,
  TableFontColor = 9,
};

// The role's colour in the options' template (CustomColors with ctCustom).
TZorColor HtmlColor(const TZorHTMLOptions& options, HtmlColorRole role);
// "#" and at least six upper-case hexadecimal digits of the value as it stands (0x336699 gives
// "#336699").
std::string HtmlColorText(TZorColor color);
// The role's colour as written in the page.
std::string HtmlColorText(const TZorHTMLOptions& options, HtmlColorRole role);

// The face lists of the page and of the table: the custom set's with ctCustom, else
// "Arial,Helvetica".
std::string PageFontFace(const TZorHTMLOptions& options);
std::string TableFontFace(const TZorHTMLOptions& options);

}  // namespace zemat
