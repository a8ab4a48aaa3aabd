#pragma once

#include <QDialog>

// "О программе Svod_6X": the program icon, its version line and "Закрыть".
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
