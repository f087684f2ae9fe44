// The conversions at the Qt edge: Windows-1252 texts, save-dialog filters, the help target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/file_filter.h"
#include "app/help.h"
#include "app/text_codec.h"

namespace zemat::app::testing {
namespace {

// Every byte from 0 to 255 must decode to exactly one character and encode back to itself, so that
// no byte is lost or merged in a round trip.
TEST(TextCodec, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1252(text), all);
}

TEST(TextCodec, TheWindowsRangeMapsToItsOwnCharacters) {
  struct Case {
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"\x80", "€"},  {"\x84", "„"}, {"\x93\x94", "“”"}, {"\x96", "–"}, {"\x99", "™"},
      {"\x9F", "Ÿ"},  {"\xE4\xF6\xFC\xDF", "äöüß"},      {"\xB0" "C", "°C"},
      {"\xA0", "\u00A0"},
  };
  // Each case is checked both ways: decoding the bytes gives the expected text, and encoding that
  // text gives the same bytes back.
  for (const Case& c : cases) {
    EXPECT_EQ(FromCp1252(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(ToCp1252(QString::fromUtf8(c.utf8)), std::string(c.bytes)) << c.utf8;
  }
}

// Each character without a byte in the code page becomes one question mark. That holds even for
// the emoji, which is two UTF-16 units in a QString. An empty QString encodes to an empty string.
TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1252(QString::fromUtf8("Ω ✓ 😀 ok")), "? ? ? ok");
  EXPECT_EQ(ToCp1252(QString()), "");
}

// Each extension pattern is followed by its lower-case twin, and patterns joined by semicolons are
// split. Several name|pattern pairs are joined with ";;", and the catch-all *.* is kept as it is.
// An empty filter, or one without a pattern part, falls back to all files.
TEST(FileFilter, WindowsFiltersBecomeQtFilters) {
  struct Case {
    const char* windows;
    const char* qt;
  };
  const Case cases[] = {
      {"Excel Files (*.xls)|*.XLS", "Excel Files (*.XLS *.xls)"},
      {"Text (Tab delimited) (*.txt)|*.TXT", "Text (Tab delimited) (*.TXT *.txt)"},
      {"CSV (Comma delimited) (*.csv)|*.CSV", "CSV (Comma delimited) (*.CSV *.csv)"},
      {"HTML Documents (*.html)|*.HTML|All (*.*)|*.*", "HTML Documents (*.HTML *.html);;All (*.*)"},
      {"Pictures|*.PNG;*.JPG", "Pictures (*.PNG *.png *.JPG *.jpg)"},
      {"", "All files (*)"},
      {"Broken", "All files (*)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.windows)), QString::fromUtf8(c.qt)) << c.windows;
}

// Asking with a viewer while no help file exists gives an empty URL. Once both files exist, the
// viewer flag picks the compiled help, and without it the HTML page is opened with the fragment
// context-101.
TEST(Help, OpensTheCompiledHelpOnlyWithAViewerElseTheShippedPageAtTopic101) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  EXPECT_TRUE(HelpUrl(folder.path(), true).isEmpty());

  ASSERT_TRUE(dir.mkpath(QStringLiteral("help")));
  QFile page(dir.filePath(QStringLiteral("help/index.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  QFile chm(dir.filePath(QStringLiteral("Zemat_it.chm")));
  ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
  chm.close();

  const QUrl withViewer = HelpUrl(folder.path(), true);
  EXPECT_TRUE(withViewer.toLocalFile().endsWith(QStringLiteral("/Zemat_it.chm")));
  const QUrl withoutViewer = HelpUrl(folder.path(), false);
  EXPECT_TRUE(withoutViewer.toLocalFile().endsWith(QStringLiteral("/help/index.html")));
  EXPECT_EQ(withoutViewer.fragment(), QStringLiteral("context-101"));
}

}  // namespace
}  // namespace zemat::app::testing
