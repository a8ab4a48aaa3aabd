#pragma once

#include "app/HeaderDialogLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "Данные для шапки": edits the header data; which controls can change
// depends on the shown report's model. Controls keep their ids as object names.
class CReportParam : public QDialog {
    Q_OBJECT
public:
    CReportParam(const HeaderFields& fields, int modelCode, QWidget* parent = nullptr);

    // Prepares the controls (and shows the font message when no font fits), then runs modally.
    int RunModal();
    // The opening steps without running the dialog.
    void InitDialog();
    const HeaderFields& Fields() const { return fields_; }

    void accept() override;

private:
    void ExchangeIntoControls();
    void ExchangeFromControls();
    void FillHeatUnits();
    void OnLayoutSummary();
    void OnLayoutBySystems();
    void OnHeatScaleChanged(int index);
    void OnHeatUnitChanged(int index);

    HeaderFields fields_;
    int modelCode_;
    std::array<QLineEdit*, 8> edits_{};
    QComboBox* fontCombo_ = nullptr;
    QComboBox* scaleCombo_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QRadioButton* summary_ = nullptr;
    QRadioButton* bySystems_ = nullptr;
    std::array<QCheckBox*, 3> systems_{};
};
