/*
 * Edits a collector task on a copy: SetValues loads the members, DoModal writes them to the
 * controls and runs the dialog, and EditCollectorTask takes Values back only after IdOk. The
 * members stand between controls and task: ReadControls refreshes them when a mode is clicked and
 * again on confirmation, and CheckTaskDialog judges them before the dialog may close. The mode
 * button ids 0 and 1 are the values of m_ByDepth, and the checked one decides whether the period
 * row or the depth row is enabled.
 */
#include "link/qt/DialZadan.h"

#include "platform/Environment.h"
#include "platform/qt/QtDates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>

namespace {

constexpr int kDialogId = 163;
constexpr int kHourlyId = 1005;
constexpr int kDailyId = 1006;
constexpr int kStartPickerId = 1075;
constexpr int kEndPickerId = 1076;
constexpr int kEndHourId = 1069;
constexpr int kStartHourId = 1074;
constexpr int kDepthId = 1077;
constexpr int kByPeriodId = 1009;
constexpr int kByDepthId = 1010;
constexpr int kSpinId = 1040;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

QString Id(int id) {
    return QString::number(id);
}

QDateTimeEdit* DatePicker(QWidget* parent, int id) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(Id(id));
    picker->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    picker->setDisplayFormat(QStringLiteral("d MMMM yyyy г."));
    picker->setCalendarPopup(true);
    return picker;
}

QLineEdit* NumberEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Id(id));
    edit->setFixedWidth(40);
    return edit;
}

// A whole number, blanks around it allowed, as the integer exchange reads it.
bool ReadInt(const QLineEdit& edit, int& value) {
    const std::string text = edit.text().trimmed().toStdString();
    const char* end = text.data() + text.size();
    int read = 0;
    // from_chars takes no leading blanks, hence the trim, and stops at the first character that is
    // no digit: " 24 " gives 24, "12a" stops before the end and is refused, and so is a number too
    // large for int. A minus sign passes. On refusal the caller's value stays as it was.
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    if (text.empty() || error != std::errc() || stop != end)
        return false;
    value = read;
    return true;
}

} // namespace

DialZadan::DialZadan(QWidget* parent) : QDialog(parent) {
    setObjectName(Id(kDialogId));
    setWindowTitle(QStringLiteral(" Запись задания в НАКО-70"));
    m_Start = m_End = platform::OleDate::Now();

    m_HourlyCheck = new QCheckBox(QStringLiteral("Часовые"), this);
    m_HourlyCheck->setObjectName(Id(kHourlyId));
    m_DailyCheck = new QCheckBox(QStringLiteral("Суточные"), this);
    m_DailyCheck->setObjectName(Id(kDailyId));
    m_StartPicker = DatePicker(this, kStartPickerId);
    m_EndPicker = DatePicker(this, kEndPickerId);
    m_StartHourEdit = NumberEdit(this, kStartHourId);
    m_EndHourEdit = NumberEdit(this, kEndHourId);
    m_DepthEdit = NumberEdit(this, kDepthId);
    m_DepthSpin = new QSpinBox(this);
    m_DepthSpin->setObjectName(Id(kSpinId));
    m_DepthSpin->setFixedWidth(18);
    // The depth is read from the edit alone; the spin box only writes its value into it.
    connect(m_DepthSpin, &QSpinBox::valueChanged, this,
            [this](int value) { m_DepthEdit->setText(QString::number(value)); });

    auto* byPeriod = new QRadioButton(QStringLiteral(" Опрашивать за период "), this);
    byPeriod->setObjectName(Id(kByPeriodId));
    auto* byDepth = new QRadioButton(QStringLiteral(" Опрашивать на глубину"), this);
    byDepth->setObjectName(Id(kByDepthId));
    m_ModeGroup = new QButtonGroup(this);
    m_ModeGroup->addButton(byPeriod, 0);
    m_ModeGroup->addButton(byDepth, 1);
    connect(m_ModeGroup, &QButtonGroup::idClicked, this, [this] { OnTaskModeChanged(); });

    auto* periodBox = new QGroupBox(this);
    auto* periodRow = new QHBoxLayout(periodBox);
    // The row layout moves these widgets from the dialog into the group box, which then owns them.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("с"), this), m_StartPicker, m_StartHourEdit,
             new QLabel(QStringLiteral("ч  по"), this), m_EndPicker, m_EndHourEdit,
             new QLabel(QStringLiteral("ч"), this)})
        periodRow->addWidget(widget);
    auto* depthBox = new QGroupBox(this);
    auto* depthRow = new QHBoxLayout(depthBox);
    depthRow->addWidget(m_DepthEdit);
    depthRow->addWidget(m_DepthSpin);
    depthRow->addWidget(new QLabel(QStringLiteral("суток от текущего приборного времени"), this));
    depthRow->addStretch();

    auto* gather = new QGroupBox(QStringLiteral(" Собрать данные "), this);
    auto* grid = new QGridLayout(gather);
    grid->addWidget(m_HourlyCheck, 0, 0);
    grid->addWidget(m_DailyCheck, 0, 1);
    grid->addWidget(byPeriod, 1, 0, 1, 2);
    grid->addWidget(periodBox, 2, 0, 1, 2);
    grid->addWidget(byDepth, 3, 0, 1, 2);
    grid->addWidget(depthBox, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Пуск"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(Id(kOkId));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(Id(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &DialZadan::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialZadan::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gather);
    layout->addWidget(buttons);
}

int DialZadan::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IdOk : IdCancel;
}

void DialZadan::OnInitDialog() {
    // Set before WriteControls, because setValue clamps to the range in force, which is 0 to 99 by
    // default.
    m_DepthSpin->setRange(0, kLargestTaskDepth);
    WriteControls();
    UpdateTaskControls();
}

void DialZadan::WriteControls() {
    m_HourlyCheck->setChecked(m_Hourly != 0);
    m_DailyCheck->setChecked(m_Daily != 0);
    m_StartPicker->setDateTime(platform::ToQDateTime(m_Start));
    m_EndPicker->setDateTime(platform::ToQDateTime(m_End));
    m_StartHourEdit->setText(QString::number(m_StartHour));
    m_EndHourEdit->setText(QString::number(m_EndHour));
    m_DepthEdit->setText(QString::number(m_Depth));
    {
        // Without the block, valueChanged would put the clamped spin value into the edit: a depth
        // one above kLargestTaskDepth would be shown as kLargestTaskDepth, not as the value the
        // task holds.
        const QSignalBlocker quiet(m_DepthSpin);
        m_DepthSpin->setValue(m_Depth);
    }
    // Any nonzero m_ByDepth selects button 1; ReadControls later stores plain 0 or 1.
    if (QAbstractButton* radio = m_ModeGroup->button(m_ByDepth ? 1 : 0))
        radio->setChecked(true);
}

// Checks, dates and mode are taken first, without a test. The three edits follow in the order end
// hour, start hour, depth, and the first one without a whole number ends the reading, so the later
// members keep their old values. Edits of the disabled mode are read too.
bool DialZadan::ReadControls() {
    m_Hourly = m_HourlyCheck->isChecked() ? 1 : 0;
    m_Daily = m_DailyCheck->isChecked() ? 1 : 0;
    m_Start = platform::FromQDateTime(m_StartPicker->dateTime());
    m_End = platform::FromQDateTime(m_EndPicker->dateTime());
    m_ByDepth = m_ModeGroup->checkedId() == 1 ? 1 : 0;
    for (auto [edit, value] :
         {std::pair{m_EndHourEdit, &m_EndHour}, std::pair{m_StartHourEdit, &m_StartHour},
          std::pair{m_DepthEdit, &m_Depth}})
        if (!ReadInt(*edit, *value)) {
            platform::ShowMessage("Введите целое число.", platform::Notifier::Icon::Warning);
            edit->setFocus();
            return false;
        }
    return true;
}

void DialZadan::UpdateTaskControls() {
    // The result does not matter here: the rows are switched by the checked button even when a
    // number was refused.
    ReadControls();
    const bool byPeriod = m_ModeGroup->checkedId() != 1;
    for (QWidget* widget :
         {static_cast<QWidget*>(m_StartPicker), static_cast<QWidget*>(m_EndPicker),
          static_cast<QWidget*>(m_StartHourEdit), static_cast<QWidget*>(m_EndHourEdit)})
        widget->setEnabled(byPeriod);
    m_DepthEdit->setEnabled(!byPeriod);
    m_DepthSpin->setEnabled(!byPeriod);
}

void DialZadan::OnTaskModeChanged() {
    UpdateTaskControls();
}

TaskSettings DialZadan::Values() const {
    // Designated initializers have to follow the order in which TaskSettings declares its fields.
    return {.Start = m_Start,
            .End = m_End,
            .EndHour = m_EndHour,
            .StartHour = m_StartHour,
            .Daily = m_Daily,
            .Hourly = m_Hourly,
            .ByDepth = m_ByDepth,
            .Depth = m_Depth};
}

void DialZadan::OnOK() {
    if (!ReadControls())
        return;
    // CheckTaskDialog returns a text when it refuses; the dialog then stays open for correction.
    if (const auto refused = CheckTaskDialog(Values())) {
        platform::ShowMessage(*refused, platform::Notifier::Icon::None);
        return;
    }
    // Names the base class, since plain accept() would lead back to OnOK.
    QDialog::accept();
}

void DialZadan::accept() {
    OnOK();
}

// Fills the members only; the controls follow in OnInitDialog, so this comes before DoModal.
void DialZadan::SetValues(const TaskSettings& task) {
    m_Hourly = task.Hourly;
    m_Daily = task.Daily;
    m_Start = task.Start;
    m_End = task.End;
    m_EndHour = task.EndHour;
    m_StartHour = task.StartHour;
    m_Depth = task.Depth;
    m_ByDepth = task.ByDepth;
}

bool EditCollectorTask(QWidget* parent, TaskSettings& task) {
    DialZadan dialog(parent);
    dialog.SetValues(task);
    if (dialog.DoModal() != DialZadan::IdOk)
        return false;
    // A cancelled dialog leaves the caller's task as it was, even if ReadControls had already
    // changed the dialog's members.
    task = dialog.Values();
    return true;
}
