/*
 * Lets the user edit the report header in fields_, a private copy of what the caller passed in.
 * RunModal first fills the controls through InitDialog and then runs the dialog. While it is open,
 * the click handlers write layout, scale and unit straight into fields_; texts, font and system
 * marks are collected only in accept, which can refuse and keep the dialog open. The caller should
 * take the fields only after an Accepted result.
 */
#include "app/qt/ReportParam.h"

#include "platform/Environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The member pointer ties a row to its header field, so both Exchange functions can run through
// the rows in one loop.
struct EditRow {
    int id;
    const char* label;
    std::string HeaderFields::*field;
};

// The position in this table is also the index into edits_, so both must have the same number of
// rows.
constexpr EditRow kEdits[] = {
    {.id = 1044, .label = "Потребитель:", .field = &HeaderFields::Consumer},
    {.id = 1043, .label = "Адрес:", .field = &HeaderFields::Address},
    {.id = 1045, .label = "Договор:", .field = &HeaderFields::Contract},
    {.id = 1046, .label = "Тип прибора(ов):", .field = &HeaderFields::DeviceType},
    {.id = 1059, .label = "Дополнение 1:", .field = &HeaderFields::Addendum1},
    {.id = 1060, .label = "Дополнение 2:", .field = &HeaderFields::Addendum2},
    {.id = 1062, .label = "Температура холодной воды:", .field = &HeaderFields::ColdWaterTemp},
    {.id = 1047, .label = "Давление холодной воды", .field = &HeaderFields::ColdWaterPressure},
};
// Index of the last row of kEdits; it has to follow if the rows are reordered.
constexpr int kColdWaterPressureRow = 7;
constexpr int kEditWidth = 320; // room for an address or a contract line

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
QString Q(const char* text) {
    return QString::fromUtf8(text);
}
QString Id(int id) {
    return QString::number(id);
}

} // namespace

CReportParam::CReportParam(const HeaderFields& fields, int modelCode, QWidget* parent)
    : QDialog(parent), fields_(fields), modelCode_(modelCode) {
    setWindowTitle(Q("Данные для шапки"));
    auto* form = new QFormLayout;
    for (std::size_t row = 0; row < edits_.size(); ++row) {
        edits_[row] = new QLineEdit(this);
        edits_[row]->setMinimumWidth(kEditWidth);
        edits_[row]->setObjectName(Id(kEdits[row].id));
        if (row == kColdWaterPressureRow)
            continue; // placed beside the temperature below
        form->addRow(Q(kEdits[row].label), edits_[row]);
    }
    form->addRow(Q(kEdits[kColdWaterPressureRow].label), edits_[kColdWaterPressureRow]);

    fontCombo_ = new QComboBox(this);
    fontCombo_->setObjectName(Id(1053));
    form->addRow(Q("Шрифт печати :"), fontCombo_);

    auto* layoutBox = new QGroupBox(Q("Отчетная форма:"), this);
    summary_ = new QRadioButton(Q(" сводная"), layoutBox);
    summary_->setObjectName(Id(1009));
    bySystems_ = new QRadioButton(Q(" по системам"), layoutBox);
    bySystems_->setObjectName(Id(1010));
    auto* layoutRow = new QHBoxLayout(layoutBox);
    layoutRow->addWidget(summary_);
    layoutRow->addWidget(bySystems_);
    for (std::size_t k = 0; k < systems_.size(); ++k) {
        // Labels count from 1 and object names from 1067: k = 0 gives "1" and "1067", k = 1 gives
        // "2" and "1068".
        systems_[k] = new QCheckBox(QString::number(k + 1), layoutBox);
        systems_[k]->setObjectName(Id(1067 + static_cast<int>(k)));
        layoutRow->addWidget(systems_[k]);
    }
    form->addRow(layoutBox);

    scaleCombo_ = new QComboBox(this);
    scaleCombo_->setObjectName(Id(1065));
    // The position in this list is the value kept in HeatScale, so the order of the entries
    // matters.
    for (const char* scale : kHeaderHeatScales)
        scaleCombo_->addItem(Q(scale));
    form->addRow(Q("Масштаб единиц тепла:"), scaleCombo_);
    unitCombo_ = new QComboBox(this);
    unitCombo_->setObjectName(Id(1066));
    form->addRow(Q("Единицы тепла:"), unitCombo_);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(Q("Ввод"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(Q("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CReportParam::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CReportParam::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // clicked and activated fire only on user action, so filling the controls from code does not
    // set off these handlers.
    connect(summary_, &QRadioButton::clicked, this, &CReportParam::OnLayoutSummary);
    connect(bySystems_, &QRadioButton::clicked, this, &CReportParam::OnLayoutBySystems);
    connect(scaleCombo_, &QComboBox::activated, this, &CReportParam::OnHeatScaleChanged);
    connect(unitCombo_, &QComboBox::activated, this, &CReportParam::OnHeatUnitChanged);
}

// Use this instead of exec(), which would open the dialog with its controls still unfilled.
int CReportParam::RunModal() {
    InitDialog();
    return exec();
}

void CReportParam::InitDialog() {
    // Comes before the exchange, so that the controls show fields_ as this call leaves it.
    const HeaderControlStates states = OpenHeaderDialog(modelCode_, fields_);
    ExchangeIntoControls();
    for (QCheckBox* box : systems_)
        box->setEnabled(states.systems);

    const std::vector<std::string> fonts = PrintFontNames();
    fontCombo_->clear();
    for (const std::string& name : fonts)
        fontCombo_->addItem(Q(name));
    if (fonts.empty())
        platform::ShowMessage(kNoFontsMessage);
    else
        fontCombo_->setCurrentIndex(ChooseFontEntry(fonts, fields_.PrintFont));

    edits_[kColdWaterPressureRow]->setEnabled(states.coldWaterPressure);
    scaleCombo_->setEnabled(states.scaleAndUnit);
    unitCombo_->setEnabled(states.scaleAndUnit);
    summary_->setEnabled(states.layout);
    bySystems_->setEnabled(states.layout);
}

void CReportParam::ExchangeIntoControls() {
    for (std::size_t row = 0; row < edits_.size(); ++row)
        edits_[row]->setText(Q(fields_.*kEdits[row].field));
    summary_->setChecked(fields_.Layout == LAYOUT_SUMMARY);
    // Any layout value other than LAYOUT_SUMMARY is shown as by systems.
    bySystems_->setChecked(fields_.Layout != LAYOUT_SUMMARY);
    for (std::size_t k = 0; k < systems_.size(); ++k)
        systems_[k]->setChecked(fields_.Systems[k]);
    scaleCombo_->setCurrentIndex(fields_.HeatScale);
    // Follows the scale because the list of units depends on fields_.HeatScale.
    FillHeatUnits();
}

// Leaves out scale and unit, which the change handlers and accept store.
void CReportParam::ExchangeFromControls() {
    for (std::size_t row = 0; row < edits_.size(); ++row)
        fields_.*kEdits[row].field = edits_[row]->text().toStdString();
    // With no fonts in the list the current text is empty, and PrintFont becomes empty too.
    fields_.PrintFont = fontCombo_->currentText().toStdString();
    fields_.Layout = bySystems_->isChecked() ? LAYOUT_BY_SYSTEMS : LAYOUT_SUMMARY;
    for (std::size_t k = 0; k < systems_.size(); ++k)
        fields_.Systems[k] = systems_[k]->isChecked();
}

void CReportParam::FillHeatUnits() {
    unitCombo_->clear();
    for (const std::string& unit : HeatUnitList(fields_.HeatScale))
        unitCombo_->addItem(Q(unit));
    // A value outside 0 and 1 leaves the first entry selected, which Qt does when items are added
    // to an empty combo. With HeatUnit 3 the user sees entry 0, and accept stores 0.
    if (fields_.HeatUnit == 0 || fields_.HeatUnit == 1)
        unitCombo_->setCurrentIndex(fields_.HeatUnit);
}

void CReportParam::OnLayoutSummary() {
    fields_.Layout = LAYOUT_SUMMARY;
    // Only the enabled state changes; the marks stay, so switching the layout back and forth loses
    // no choice.
    for (QCheckBox* box : systems_)
        box->setEnabled(SystemsEnabledForLayout(fields_.Layout));
}

void CReportParam::OnLayoutBySystems() {
    fields_.Layout = LAYOUT_BY_SYSTEMS;
    for (QCheckBox* box : systems_)
        box->setEnabled(SystemsEnabledForLayout(fields_.Layout));
}

void CReportParam::OnHeatScaleChanged(int index) {
    fields_.HeatScale = index;
    // The unit list is rebuilt for these two scales only. The unit keeps its position: if the
    // second was chosen, the second of the new list is selected.
    if (index == 0 || index == 1)
        FillHeatUnits();
}

void CReportParam::OnHeatUnitChanged(int index) {
    fields_.HeatUnit = index;
}

void CReportParam::accept() {
    // Runs before the check so that HeaderOkRefusal judges what is now typed in.
    ExchangeFromControls();
    if (const std::string refusal = HeaderOkRefusal(fields_); !refusal.empty()) {
        platform::ShowMessage(refusal);
        // Returning without QDialog::accept keeps the dialog open, so the user can correct the
        // entry.
        return;
    }
    // Stores what the combos show, even if the user never touched them. An index of -1 means no
    // selection and keeps the earlier value.
    if (unitCombo_->currentIndex() >= 0)
        fields_.HeatUnit = unitCombo_->currentIndex();
    if (scaleCombo_->currentIndex() >= 0)
        fields_.HeatScale = scaleCombo_->currentIndex();
    QDialog::accept();
}
