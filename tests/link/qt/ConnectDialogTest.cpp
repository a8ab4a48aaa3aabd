/*
 * Drives the link settings dialog through its own controls and checks what it shows, enables, asks
 * for and returns. OnInitDialog carries the members into the controls, so they have to be set
 * before it; OK reads the controls back into the members, or shows a message and does not accept.
 * EditLinkSettings runs the same dialog on g_Settings and stores the result only on OK. The tests
 * find buttons and radios by object name, which is the control's number: 1 is OK and 2 leaves
 * without storing.
 */
#include "link/qt/ConnectDialog.h"

#include "platform/Environment.h"
#include "platform/SerialPorts.h"
#include "state/ReportState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Pairs each text with its stored number in list order, so one comparison covers the order and the
// value behind each entry.
std::vector<std::pair<std::string, int>> Items(const QComboBox& combo) {
    std::vector<std::pair<std::string, int>> items;
    for (int i = 0; i < combo.count(); ++i)
        items.emplace_back(combo.itemText(i).toStdString(), combo.itemData(i).toInt());
    return items;
}

class ConnectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportState();
        // COM10 after COM2, as the machine lists them; COM3 is held by another program.
        platform::SetComPortSource([] { return std::vector<unsigned>{1, 2, 3, 10}; });
    }
    void TearDown() override {
        // The port source is not part of the fixture and would outlive it; left in place, it would
        // give later tests these four ports.
        platform::SetComPortSource({});
        ResetReportState();
    }
    QRadioButton* Radio(int id) { return dialog.findChild<QRadioButton*>(QString::number(id)); }
    void Click(int id) { dialog.findChild<QAbstractButton*>(QString::number(id))->click(); }

    // Declared before the dialog, so it is built first and destroyed last, and the dialog has it
    // for its whole life.
    platform::TestEnvironment environment;
    CConnect dialog;
};

TEST_F(ConnectDialogTest, ListsPortsByTextAndTheSpeeds) {
    dialog.m_ComPort = 10;
    dialog.m_Speed = 2400;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Настройка связи");
    // The entries are sorted as text, which puts COM10 before COM2. The position therefore says
    // nothing about the port, and the number has to come from the item data.
    EXPECT_EQ(Items(*dialog.m_PortCombo),
              (std::vector<std::pair<std::string, int>>{
                  {"COM1", 1}, {"COM10", 10}, {"COM2", 2}, {"COM3", 3}}));
    EXPECT_EQ(dialog.m_PortCombo->currentText().toStdString(), "COM10");
    EXPECT_EQ(Items(*dialog.m_SpeedCombo),
              (std::vector<std::pair<std::string, int>>{{"19200", 19200},
                                                        {"9600", 9600},
                                                        {"4800", 4800},
                                                        {"2400", 2400},
                                                        {"1200", 1200},
                                                        {"600", 600}}));
    EXPECT_EQ(dialog.m_SpeedCombo->currentText().toStdString(), "2400");
    const struct {
        int id;
        const char* text;
    } radios[] = {{1009, "Порт"}, {1010, "Телефон"}, {1037, "НАКО - 70"}};
    for (const auto& r : radios)
        EXPECT_EQ(Radio(r.id)->text().toStdString(), r.text);
    EXPECT_TRUE(Radio(1009)->isChecked());
}

TEST_F(ConnectDialogTest, LinkKindEnablesItsFields) {
    const struct {
        int radio, kind;
        bool speed, port, phone;
    } cases[] = {
        {1009, LINK_PORT, true, true, false},
        {1010, LINK_PHONE, true, false, true},
        {1037, LINK_COLLECTOR, false, true, false},
    };
    dialog.OnInitDialog();
    // One dialog goes through all three kinds, so a field that one case turned off has to come
    // back in the next: the port is off for the phone and on again for the collector.
    for (const auto& c : cases) {
        Click(c.radio);
        EXPECT_EQ(dialog.m_LinkKind, c.kind);
        EXPECT_EQ(dialog.m_SpeedCombo->isEnabled(), c.speed) << c.kind;
        EXPECT_EQ(dialog.m_PortCombo->isEnabled(), c.port) << c.kind;
        EXPECT_EQ(dialog.m_PhoneEdit->isEnabled(), c.phone) << c.kind;
    }
}

TEST_F(ConnectDialogTest, OkReadsTheSelectionOrAsksForWhatIsMissing) {
    // readPort and readSpeed are compared only where the dialog closes with OK; the rows with a
    // message just repeat their input there.
    const struct {
        int kind, comPort, speed;
        const char* phone;
        const char* typedSpeed; // text typed over the selected speed, or null
        const char* text;       // message, or null when the dialog closes with OK
        int readPort, readSpeed;
    } cases[] = {
        {LINK_PORT, 2, 4800, "", nullptr, nullptr, 2, 4800},
        // A port that is gone: asked for on a port link, kept on a phone link.
        {LINK_PORT, 7, 4800, "", nullptr, "Введите COM-порт", 7, 4800},
        {LINK_PHONE, 7, 4800, "123", nullptr, nullptr, 7, 4800},
        {LINK_PHONE, 1, 4800, "", nullptr, "Не указан телефонный номер", 1, 4800},
        // Typed speeds are never read.
        {LINK_PORT, 1, 4800, "", "5000", "Введите скорость", 1, 4800},
        {LINK_COLLECTOR, 3, 9600, "", "5000", nullptr, 3, 9600},
        // After a collector link: 115200 is not listed, 19200 is taken.
        {LINK_COLLECTOR, 1, 115200, "", nullptr, nullptr, 1, 19200},
    };
    for (const auto& c : cases) {
        environment.notifier.Clear();
        CConnect d;
        d.m_LinkKind = c.kind;
        d.m_ComPort = c.comPort;
        d.m_Speed = c.speed;
        d.m_Phone = c.phone;
        d.OnInitDialog();
        // The speed box is editable, so its text can differ from every listed entry. That blocks a
        // port link, while a collector link ignores the text and keeps 9600.
        if (c.typedSpeed)
            d.m_SpeedCombo->setEditText(QString::fromUtf8(c.typedSpeed));
        d.m_PhoneEdit->setText(QString::fromUtf8(c.phone));
        d.findChild<QAbstractButton*>("1")->click();
        if (c.text) {
            EXPECT_EQ(environment.notifier.Texts(), std::vector<std::string>{c.text});
            // Rejected is also the result of a QDialog that has not been closed yet, so this shows
            // that OK did not accept the input.
            EXPECT_EQ(d.result(), QDialog::Rejected) << c.text;
        } else {
            EXPECT_TRUE(environment.notifier.Texts().empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(d.m_ComPort, c.readPort);
            EXPECT_EQ(d.m_Speed, c.readSpeed);
            EXPECT_EQ(d.m_LinkKind, c.kind);
        }
    }
}

// Answers the dialog once it is up: picks the phone, types a number, presses a button.
void AnswerDialog(const char* button) {
    // EditLinkSettings blocks until its dialog closes, so the answer has to be queued before the
    // call. The zero timer fires once the dialog's own event loop runs, when the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [button] {
        auto* open = qobject_cast<CConnect*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->findChild<QAbstractButton*>("1010")->click();
        open->m_PhoneEdit->setText(QStringLiteral("8-029-1234562"));
        open->findChild<QAbstractButton*>(button)->click();
    });
}

TEST_F(ConnectDialogTest, SettingsChangeOnlyOnOkAndNeverDuringALink) {
    g_Settings.Choice = LINK_PORT;
    g_Settings.ComPort = 2;
    g_Settings.Speed = 9600;

    // The phone is picked and a number typed before button 2 is pressed, so there are real changes
    // that must not reach g_Settings.
    AnswerDialog("2");
    EXPECT_FALSE(EditLinkSettings(nullptr));
    EXPECT_EQ(g_Settings.Choice, LINK_PORT);

    AnswerDialog("1");
    EXPECT_TRUE(EditLinkSettings(nullptr));
    EXPECT_EQ(g_Settings.Choice, LINK_PHONE);
    EXPECT_EQ(g_Settings.Tel, "8-029-1234562");
    // Port and speed pass through the dialog too and must come back as they went in, although the
    // phone link disables the port box.
    EXPECT_EQ(g_Settings.ComPort, 2);
    EXPECT_EQ(g_Settings.Speed, 9600);

    // A stored kind outside the three shows the port and is stored as the port.
    g_Settings.Choice = -1;
    // AnswerDialog would pick the phone; here the preselected radio has to stay, so OK is pressed
    // without changing anything.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<CConnect*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->findChild<QRadioButton*>(QString::number(1009))->isChecked());
        open->findChild<QAbstractButton*>("1")->click();
    });
    EXPECT_TRUE(EditLinkSettings(nullptr));
    EXPECT_EQ(g_Settings.Choice, LINK_PORT);

    g_Link.Busy = true;
    g_Settings.Choice = LINK_COLLECTOR;
    // No answer is queued for this call. If a dialog did open, nothing would close it and the test
    // would hang.
    EXPECT_FALSE(EditLinkSettings(nullptr)); // no dialog at all
    EXPECT_EQ(g_Settings.Choice, LINK_COLLECTOR);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
