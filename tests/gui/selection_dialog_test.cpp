// The format dialog passes every choice to the selection and shows what the selection decides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/selection_dialog.h"

namespace zemat::app::testing {
namespace {

// Stub choices that record each SelectItem call. FormatAt maps 0 to 0, 1 to 1 and any other index
// to 9, and choosing index 2 turns the style off.
class FakeChoices final : public FormatChoices {
 public:
  std::string Title() const override { return "Exporting data"; }
  std::string ExportCaption() const override { return "&Export"; }
  std::string CancelCaption() const override { return "&Cancel"; }
  std::string GroupCaption() const override { return " E&xport formats: "; }
  std::string ViewCaption() const override { return "&View only"; }
  std::string FileCaption() const override { return "Export &to file"; }
  std::vector<std::string> Items() const override { return {"HTML", "Microsoft Excel", "Clipboard"}; }
  int FormatAt(int index) const override { return index == 0 ? 0 : index == 1 ? 1 : 9; }
  int SelectedIndex() const override { return selected; }
  void SelectItem(int index) override {
    selected = index;
    selectCalls.push_back(index);
  }
  bool StyleEnabled() const override { return selected != 2; }
  bool ViewStyle() const override { return view; }
  void SetViewStyle(bool v) override { view = v; }

  // Starts at index 1 with view off, so Prepare must show Excel with the file radio checked.
  int selected = 1;
  bool view = false;
  std::vector<int> selectCalls;
};

TEST(SelectionDialog, ShowsTheSelectionAndRunsTheChangeHandlingOnceBeforeOpening) {
  FakeChoices choices;
  SelectionDialog dialog;
  dialog.Prepare(choices);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exporting data"));
  EXPECT_EQ(dialog.GroupBox->title(), QStringLiteral(" E&xport formats: "));
  EXPECT_EQ(dialog.btn_Selection->text(), QStringLiteral("&Export"));
  EXPECT_EQ(dialog.btn_Cancel->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(dialog.SelectionCombo->count(), 3);
  EXPECT_EQ(dialog.SelectionCombo->maxVisibleItems(), 3);
  EXPECT_EQ(dialog.SelectionCombo->currentText(), QStringLiteral("Microsoft Excel"));
  EXPECT_TRUE(dialog.rdo_File->isChecked());
  // Prepare runs the change handling once for the starting index, which gives exactly one
  // SelectItem(1) call.
  EXPECT_EQ(choices.selectCalls, std::vector<int>{1});
  // The icon shows the format of the selected item, and FormatAt(1) is 1.
  EXPECT_EQ(dialog.IconImage->Format(), 1);
}

TEST(SelectionDialog, ClipboardDisablesTheStyleRadiosAndTheRadiosSetTheStyle) {
  FakeChoices choices;
  SelectionDialog dialog;
  dialog.Prepare(choices);
  // At index 2, StyleEnabled is false, so both radios turn grey and the icon takes format 9.
  dialog.SelectionCombo->setCurrentIndex(2);
  EXPECT_FALSE(dialog.rdo_View->isEnabled());
  EXPECT_FALSE(dialog.rdo_File->isEnabled());
  EXPECT_EQ(dialog.IconImage->Format(), 9);
  dialog.SelectionCombo->setCurrentIndex(0);
  EXPECT_TRUE(dialog.rdo_View->isEnabled());
  EXPECT_EQ(choices.selected, 0);
  // The radios write straight back into the choices through SetViewStyle.
  dialog.rdo_View->click();
  EXPECT_TRUE(choices.view);
  dialog.rdo_File->click();
  EXPECT_FALSE(choices.view);
}

TEST(SelectionDialog, EnterConfirmsAndEscapeCancels) {
  struct Case {
    Qt::Key key;
    bool confirmed;
  };
  for (const Case& c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
    FakeChoices choices;
    SelectionDialog dialog;
    // Run blocks in its own event loop, so the key is sent from a zero timer that fires inside
    // that loop, to the active modal widget if there is one.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      QTest::keyClick(modal ? modal : &dialog, c.key);
    });
    // Return confirms and Escape rejects, so Run returns true and false in turn.
    EXPECT_EQ(dialog.Run(choices), c.confirmed) << c.key;
  }
}

}  // namespace
}  // namespace zemat::app::testing
