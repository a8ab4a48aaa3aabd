#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;

// "Настройка связи": link kind, COM port among the ports of the machine,
// speed and phone number. The caller sets the four members, runs it and
// reads them back after IdOk.
class CConnect : public QDialog {
    Q_OBJECT
public:
    enum Result { IdOk = 1, IdCancel = 2 };

    explicit CConnect(QWidget* parent = nullptr);
    ~CConnect() override;

    int DoModal();

    // Fills the controls from the members; DoModal does it first.
    void OnInitDialog();
    void UpdateLinkControls();
    void OnLinkKindChanged();
    // Closes with IdOk when port, speed and phone fit the link kind.
    void OnOK();

    QComboBox* m_SpeedCombo = nullptr;
    QLineEdit* m_PhoneEdit = nullptr;
    QComboBox* m_PortCombo = nullptr;
    int m_LinkKind = 0;
    std::string m_Phone;
    int m_Speed = 9600;
    int m_ComPort = 1;

protected:
    void accept() override;

private:
    void ReadControls();

    QButtonGroup* m_LinkKindGroup = nullptr;
};

// OnSetupLink: nothing while a link is open; otherwise the dialog over
// g_Settings, whose four link values change only on IdOk. True when they
// were taken over (the caller then applies the link kind to menus and toolbar).
bool EditLinkSettings(QWidget* parent);
