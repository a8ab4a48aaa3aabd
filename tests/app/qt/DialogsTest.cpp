/*
 * Drives the About box and the header dialog without running them modally: a test builds the
 * dialog, calls InitDialog for the header one, works its controls and calls accept directly.
 * Controls are found by object name, which in the header dialog is a number. What the dialog makes
 * of the input is read back through Fields and result, and refusals are read from the notifier of
 * the test environment, which also supplies the list of fonts.
 */
#include "app/HelpTexts.h"
#include "app/qt/AboutDialog.h"
#include "app/qt/ReportParam.h"
#include "platform/Environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The lookup matches the type as well as the name, so a control of another class under the same
// name is reported as missing, with its name in the message.
template <typename T> T* Control(QWidget& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

} // namespace

TEST(AboutDialog, Texts) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "О программе Svod_6X");
    EXPECT_EQ(Control<QLabel>(dialog, "version")->text().toStdString(),
              "Svod_6X    Версия     4, 0, 0, 24");
    EXPECT_EQ(Control<QPushButton>(dialog, "close")->text().toStdString(), "Закрыть");
    EXPECT_FALSE(Control<QLabel>(dialog, "icon")->pixmap().isNull());
}

TEST(ReportParamDialog, SixtyOneIsBySystemsWithFormControlsDisabled) {
    platform::TestEnvironment env;
    HeaderFields fields;
    fields.Consumer = "Школа № 5";
    // One system is ticked so that accept passes; by systems, a header with none ticked is
    // refused.
    fields.Systems = {true, false, false};
    CReportParam dialog(fields, MODEL_61, nullptr);
    dialog.InitDialog();
    // The fields do not ask for this layout. Model 61 selects it by itself, and accept writes it
    // back to the fields.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "1010")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "1067")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "1047")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, "1065")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(dialog, "1009")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(dialog, "1044")->text().toStdString(), "Школа № 5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Fields().Layout, LAYOUT_BY_SYSTEMS);
    EXPECT_TRUE(env.notifier.shown.empty());
}

TEST(ReportParamDialog, OkRefusedUntilASystemIsTicked) {
    platform::TestEnvironment env;
    HeaderFields fields;
    fields.Layout = LAYOUT_BY_SYSTEMS;
    CReportParam dialog(fields, MODEL_62, nullptr);
    dialog.InitDialog();
    QCheckBox* second = Control<QCheckBox>(dialog, "1068");
    EXPECT_TRUE(second->isEnabled());
    // The first accept must neither close the dialog nor lose its state, since the same dialog is
    // accepted again after a box is ticked.
    dialog.accept();
    EXPECT_EQ(env.notifier.Texts(), std::vector<std::string>{"Необходимо указать теплосистемы"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    second->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Fields().Systems, (std::array<bool, 3>{false, true, false}));
}

TEST(ReportParamDialog, ScaleSwitchKeepsTheCalorieUnit) {
    platform::TestEnvironment env;
    HeaderFields fields;
    // Unit 1 is the calorie choice: "Гкал" in the first scale and "Ткал" in the second. The index
    // has to stay 1 when the scale changes the texts.
    fields.HeatUnit = 1;
    CReportParam dialog(fields, MODEL_60, nullptr);
    dialog.InitDialog();
    auto* units = Control<QComboBox>(dialog, "1066");
    EXPECT_EQ(units->currentText().toStdString(), "Гкал");
    auto* scale = Control<QComboBox>(dialog, "1065");
    scale->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test emits it itself.
    emit scale->activated(1);
    EXPECT_EQ(units->currentText().toStdString(), "Ткал");
    dialog.accept();
    EXPECT_EQ(dialog.Fields().HeatScale, 1);
    EXPECT_EQ(dialog.Fields().HeatUnit, 1);
}

TEST(ReportParamDialog, LayoutRadiosSwitchTheSystemBoxes) {
    platform::TestEnvironment env;
    CReportParam dialog(HeaderFields{}, MODEL_60, nullptr);
    dialog.InitDialog();
    auto* box = Control<QCheckBox>(dialog, "1069");
    EXPECT_FALSE(box->isEnabled());
    // click acts like the user's mouse and emits clicked, which setChecked would not do.
    Control<QRadioButton>(dialog, "1010")->click();
    EXPECT_TRUE(box->isEnabled());
    Control<QRadioButton>(dialog, "1009")->click();
    EXPECT_FALSE(box->isEnabled());
}

TEST(ReportParamDialog, FontListAndItsMessage) {
    platform::TestEnvironment env;
    HeaderFields fields;
    // The stored short name has to select the full family name in the list.
    fields.PrintFont = "times";
    {
        CReportParam dialog(fields, MODEL_60, nullptr);
        dialog.InitDialog();
        EXPECT_EQ(Control<QComboBox>(dialog, "1053")->currentText().toStdString(),
                  "Times New Roman");
        EXPECT_TRUE(env.notifier.shown.empty());
    }
    // Neither of the two fonts is installed now, so the list stays empty.
    env.fonts.Set({"DejaVu Sans"});
    // Opened twice to show that the message comes at each opening and not just once, hence the two
    // equal texts expected below.
    for (int opening = 0; opening < 2; ++opening) {
        CReportParam dialog(fields, MODEL_60, nullptr);
        dialog.InitDialog();
        EXPECT_EQ(Control<QComboBox>(dialog, "1053")->count(), 0);
    }
    EXPECT_EQ(
        env.notifier.Texts(),
        std::vector<std::string>(2, "Необходимо установить шрифты Arial или Times New Roman"));
}
