/*
 * Runs the link settings dialog as a round trip: EditLinkSettings copies four values of g_Settings
 * into the dialog's members, DoModal fills the controls from them and runs the event loop, and the
 * values go back only after IdOk. Link kind and phone are also read when a kind is clicked, port
 * and speed only on confirmation, since these two can lack a selection. The kind decides which
 * fields are enabled and which missing ones keep the dialog open.
 */
#include "link/qt/ConnectDialog.h"

#include "platform/Environment.h"
#include "platform/SerialPorts.h"
#include "state/ReportState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kDialogId = 149;
constexpr int kRadioPort = 1009;
constexpr int kRadioPhone = 1010;
constexpr int kRadioCollector = 1037;
constexpr int kSpeedComboId = 1053;
constexpr int kPortComboId = 1049;
constexpr int kPhoneEditId = 1043;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// Zero-terminated, as the table always was.
constexpr int kSpeeds[] = {19200, 9600, 4800, 2400, 1200, 600, 0};

QString Id(int id) {
    return QString::number(id);
}

void Show(const char* text) {
    platform::ShowMessage(text, platform::Notifier::Icon::None);
}

// The sorted list's place for a text: the port list orders by text, so
// COM10 stands before COM2.
int SortedPosition(const QComboBox& combo, const QString& text) {
    // With COM1 and COM2 listed, COM10 passes COM1, stops at COM2 and gets position 1; an equal
    // text goes after its twin.
    int position = 0;
    while (position < combo.count() &&
           QString::compare(combo.itemText(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

// The item data of the selected list item. Text typed into the edit part is
// never read: once it differs from the selected item, nothing is selected.
std::optional<int> SelectedData(const QComboBox& combo) {
    const int index = combo.currentIndex();
    if (index < 0 || combo.currentText() != combo.itemText(index))
        return std::nullopt;
    return combo.itemData(index).toInt();
}

QComboBox* EditableCombo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(Id(id));
    combo->setEditable(true);
    // Without this, Enter in the edit part would add the typed text as an item without data, which
    // SelectedData would read as 0.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

CConnect::CConnect(QWidget* parent) : QDialog(parent) {
    setObjectName(Id(kDialogId));
    setWindowTitle(QStringLiteral("Настройка связи"));

    m_SpeedCombo = EditableCombo(this, kSpeedComboId);
    m_PortCombo = EditableCombo(this, kPortComboId);
    m_PhoneEdit = new QLineEdit(this);
    m_PhoneEdit->setObjectName(Id(kPhoneEditId));

    // Each link kind stands beside the field it uses.
    auto* fields = new QGridLayout;
    m_LinkKindGroup = new QButtonGroup(this);
    const struct {
        int id, kind;
        const char* text;
        QWidget* field;
    } radios[] = {{kRadioPort, LINK_PORT, "Порт", m_PortCombo},
                  {kRadioPhone, LINK_PHONE, "Телефон", m_PhoneEdit},
                  {kRadioCollector, LINK_COLLECTOR, "НАКО - 70", nullptr}};
    int row = 0;
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.text), this);
        radio->setObjectName(Id(r.id));
        // The kind is the button's id, so checkedId gives the link kind directly.
        m_LinkKindGroup->addButton(radio, r.kind);
        fields->addWidget(radio, row, 0);
        if (r.field)
            fields->addWidget(r.field, row, 1);
        ++row;
    }
    // idClicked reports user clicks, not setChecked, so OnInitDialog has to update the fields
    // itself.
    connect(m_LinkKindGroup, &QButtonGroup::idClicked, this, [this] { OnLinkKindChanged(); });
    fields->addWidget(new QLabel(QStringLiteral("Скорость"), this), row, 0);
    fields->addWidget(m_SpeedCombo, row, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ввод"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(Id(kOkId));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(Id(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &CConnect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CConnect::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

CConnect::~CConnect() = default;

int CConnect::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IdOk : IdCancel;
}

void CConnect::OnInitDialog() {
    m_PortCombo->clear();
    for (unsigned port : platform::EnumerateComPorts()) {
        const QString text = QStringLiteral("COM%1").arg(port);
        m_PortCombo->insertItem(SortedPosition(*m_PortCombo, text), text, static_cast<int>(port));
    }
    // A saved port that the machine lacks gives index -1: nothing is selected, and OnOK asks for a
    // port unless the link is by phone.
    m_PortCombo->setCurrentIndex(m_PortCombo->findData(m_ComPort));

    m_SpeedCombo->clear();
    for (const int* speed = kSpeeds; *speed != 0; ++speed)
        m_SpeedCombo->addItem(QString::number(*speed), *speed);
    const int speed = m_SpeedCombo->findData(m_Speed);
    // An unlisted speed such as 115200 falls back to the first entry, 19200.
    m_SpeedCombo->setCurrentIndex(speed >= 0 ? speed : 0);

    if (QAbstractButton* radio = m_LinkKindGroup->button(LinkKind(m_LinkKind)))
        radio->setChecked(true);
    m_PhoneEdit->setText(QString::fromStdString(m_Phone));
    // Comes last because it reads kind and phone back from the controls; before they were filled
    // it would overwrite both members.
    UpdateLinkControls();
}

void CConnect::ReadControls() {
    m_LinkKind = m_LinkKindGroup->checkedId();
    m_Phone = m_PhoneEdit->text().toStdString();
}

void CConnect::UpdateLinkControls() {
    ReadControls();
    m_SpeedCombo->setEnabled(m_LinkKind != LINK_COLLECTOR);
    m_PortCombo->setEnabled(m_LinkKind != LINK_PHONE);
    m_PhoneEdit->setEnabled(m_LinkKind != LINK_PORT && m_LinkKind != LINK_COLLECTOR);
}

void CConnect::OnLinkKindChanged() {
    UpdateLinkControls();
}

// A port or speed that is not selected is refused only where the link kind uses it; otherwise the
// member keeps its earlier value. For the collector, a missing port stops the closing but a
// missing speed does not. Each refusal returns with the dialog still open.
void CConnect::OnOK() {
    ReadControls();
    if (const auto port = SelectedData(*m_PortCombo))
        m_ComPort = *port;
    else if (m_LinkKind != LINK_PHONE)
        return Show("Введите COM-порт");
    if (const auto speed = SelectedData(*m_SpeedCombo))
        m_Speed = *speed;
    else if (m_LinkKind != LINK_COLLECTOR)
        return Show("Введите скорость");
    if (m_LinkKind == LINK_PHONE && m_Phone.empty())
        return Show("Не указан телефонный номер");
    // Qualified, since a plain accept() would call the override below and come back here without
    // end.
    QDialog::accept();
}

void CConnect::accept() {
    OnOK();
}

bool EditLinkSettings(QWidget* parent) {
    // Changing the link kind under an open link would send it down the wrong road.
    if (g_Link.Busy)
        return false;
    // The dialog works on copies, so a cancel leaves g_Settings alone although the members change
    // while it is open.
    CConnect dialog(parent);
    dialog.m_Speed = g_Settings.Speed;
    dialog.m_ComPort = g_Settings.ComPort;
    dialog.m_LinkKind = g_Settings.Choice;
    dialog.m_Phone = g_Settings.Tel;
    if (dialog.DoModal() != CConnect::IdOk)
        return false;
    g_Settings.Speed = dialog.m_Speed;
    g_Settings.ComPort = dialog.m_ComPort;
    g_Settings.Choice = dialog.m_LinkKind;
    g_Settings.Tel = dialog.m_Phone;
    return true;
}
