// The configuration page shows the settings and writes every change back into them.
#include <gtest/gtest.h>

#include <QTest>

#include "station/station.h"
#include "window_fixture.h"

namespace zemat::app::testing {
namespace {

TEST(ConfigPage, FirstStartWithoutAFileShowsTheDefaults) {
  // Without a store there is no settings file, so the page shows the built-in defaults.
  WindowFixture f;
  f.Show();
  ConfigPage& page = f.Main().Config();
  EXPECT_EQ(page.Listboxfields->count(), 24);
  for (int i = 0; i < page.Listboxfields->count(); ++i) EXPECT_EQ(page.Listboxfields->item(i)->checkState(), Qt::Unchecked);
  EXPECT_EQ(page.RGrpDate->checkedId(), 0);
  // Year button 1 and decimal button 0 mean, by TakeFormats, a two-digit year and a comma.
  EXPECT_EQ(page.RGrpYear->checkedId(), 1);
  EXPECT_EQ(page.RGrpdeci->checkedId(), 0);
  EXPECT_EQ(page.RGrpEncoding->checkedId(), 0) << "Windows-1252";
  for (QCheckBox* box :
       {page.CBHeader, page.CBDimension, page.CBtimestamp, page.CBNumberRows, page.cbsvers, page.CBFastCheck}) {
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
  }
}

TEST(ConfigPage, CaptionsAndTooltipsAreThoseTheTechniciansKnow) {
  // No Show here: the texts and tooltips are in place once the window is built.
  WindowFixture f;
  ConfigPage& page = f.Main().Config();
  // The captions come from ListCaptions, so the trailing blank of entry 4 and the empty entry 21
  // must match exactly.
  EXPECT_EQ(page.Listboxfields->item(4)->text(), QStringLiteral("T - combustion air "));
  EXPECT_EQ(page.Listboxfields->item(21)->text(), QString());
  EXPECT_EQ(page.Listboxfields->item(23)->text(), QStringLiteral("Draft [corr]"));
  EXPECT_EQ(page.RGrpDate->button(4)->text(), QStringLiteral("ccyy/mm/dd hh:mm"));
  EXPECT_EQ(page.RGrpDate->button(0)->text(), QStringLiteral("dd.mm.ccyy   hh:mm"));
  EXPECT_EQ(page.CableLabel->toolTip(), QStringLiteral("Zeigt ob ein USB Kabel angeschlossen ist"));
  EXPECT_TRUE(page.EditComport->font().bold());
  EXPECT_EQ(page.cbsvers->text(), QStringLiteral("QVR 310 Vers 2.x, 3.x"));
}

TEST(ConfigPage, ClicksChangeTheSettingsAndComeBackAfterARestart) {
  // One MemoryStore outlives both windows, so the second window reads what the first saved; the
  // block ends the first window before the second is made.
  MemoryStore file;
  {
    WindowFixture f({}, &file);
    f.Show();
    f.Main().BtConfigClick();
    ConfigPage& page = f.Main().Config();
    // The button id of each group becomes the settings index, as the expectations below show.
    page.RGrpDate->button(3)->click();
    page.RGrpYear->button(0)->click();
    page.RGrpdeci->button(1)->click();
    page.RGrpEncoding->button(1)->click();
    page.Listboxfields->item(5)->setCheckState(Qt::Checked);
    page.Listboxfields->item(23)->setCheckState(Qt::Checked);
    page.CBtimestamp->click();
    page.cbsvers->click();
    page.CBFastCheck->click();
    QTest::keyClicks(page.EditCompany, QStringLiteral("Heiztechnik M"));
    // The umlaut goes in as its own key event, so a non-ASCII letter reaches the setting, where it
    // is kept as the single Windows-1252 byte checked below.
    QTest::sendKeyEvent(QTest::Click, page.EditCompany, Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::NoModifier);
    QTest::keyClicks(page.EditCompany, QStringLiteral("ller"));
    QTest::keyClicks(page.EditTechnician, QStringLiteral("A. Rossi"));

    // The settings change at once, before any save or close.
    const Settings& s = f.Core().settings;
    EXPECT_EQ(s.DateFormatIndex, 3);
    EXPECT_EQ(s.YearFormatIndex, 0);
    EXPECT_EQ(s.DecimalDelimiterIndex, 1);
    EXPECT_EQ(s.TextEncodingIndex, 1);
    EXPECT_TRUE(s.FieldSelected[5]);
    EXPECT_TRUE(s.FieldSelected[23]);
    EXPECT_FALSE(s.FieldSelected[4]);
    EXPECT_TRUE(s.TimeStamp);
    EXPECT_TRUE(s.Vers23Protocol);
    EXPECT_TRUE(s.FastPlusExport);
    EXPECT_EQ(s.Company, "Heiztechnik M\xfcller") << "kept in Windows-1252, as every setting";
    EXPECT_EQ(s.Technician, "A. Rossi");
    EXPECT_FALSE(s.NumberRows);
    // Both steps run before the fixture goes; the second window then has to find every change in
    // the store.
    f.Main().BtCustomerClick();
    f.Main().close();
  }
  WindowFixture g({}, &file);
  g.Show();
  ConfigPage& page = g.Main().Config();
  EXPECT_EQ(page.RGrpDate->checkedId(), 3);
  EXPECT_EQ(page.RGrpYear->checkedId(), 0);
  EXPECT_EQ(page.RGrpdeci->checkedId(), 1);
  EXPECT_EQ(page.RGrpEncoding->checkedId(), 1);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(page.Listboxfields->item(i)->checkState() == Qt::Checked, i == 5 || i == 23) << i;
  }
  EXPECT_TRUE(page.CBtimestamp->isChecked());
  EXPECT_TRUE(page.cbsvers->isChecked());
  EXPECT_TRUE(page.CBFastCheck->isChecked());
  EXPECT_EQ(page.EditCompany->text(), QStringLiteral("Heiztechnik Müller"));
  EXPECT_EQ(page.EditTechnician->text(), QStringLiteral("A. Rossi"));
  EXPECT_FALSE(page.CBHeader->isChecked());
  EXPECT_FALSE(page.CBNumberRows->isChecked());
}

TEST(ConfigPage, ThePortListSelectionIsTheSettingsSelection) {
  WindowFixture f;
  f.Show();
  Settings& s = f.Core().settings;
  s.PortEntries = {"COM1", "COM3", "COM5 QVR310 USB"};
  s.SelectedPortEntry = -1;
  ConfigPage& page = f.Main().Config();
  // ShowSettings copies the entries and the selected index into the combo box; -1 leaves no entry
  // current.
  page.ShowSettings();
  EXPECT_EQ(page.EditComport->count(), 3);
  EXPECT_EQ(page.EditComport->currentIndex(), -1);

  s.SelectedPortEntry = 1;
  page.ShowSettings();
  EXPECT_EQ(page.EditComport->currentText(), QStringLiteral("COM3"));
  // A key press in the combo box writes the new index straight back into the settings.
  QTest::keyClick(page.EditComport, Qt::Key_Down);
  EXPECT_EQ(s.SelectedPortEntry, 2);

  // A stored port that is not in the list selects nothing.
  s.SelectedPortEntry = 7;
  page.ShowSettings();
  EXPECT_EQ(page.EditComport->currentIndex(), -1);
}

TEST(ConfigPage, ARadioGroupWithoutAChosenItemShowsNone) {
  WindowFixture f;
  // An index of -1 leaves every button unchecked, and a valid index afterwards checks its button
  // again.
  f.Core().settings.DateFormatIndex = -1;
  f.Main().Config().ShowSettings();
  EXPECT_EQ(f.Main().Config().RGrpDate->checkedId(), -1);
  f.Core().settings.DateFormatIndex = 2;
  f.Main().Config().ShowSettings();
  EXPECT_EQ(f.Main().Config().RGrpDate->checkedId(), 2);
}

}  // namespace
}  // namespace zemat::app::testing
