#pragma once

#include "link/CollectorTask.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QSpinBox;

// " Запись задания в НАКО-70": which archive kinds the collector gathers,
// for a period or a depth in days. The caller sets the members, runs it and
// reads them back after IdOk.
class DialZadan : public QDialog {
    Q_OBJECT
public:
    enum Result { IdOk = 1, IdCancel = 2 };

    explicit DialZadan(QWidget* parent = nullptr);

    int DoModal();

    void OnInitDialog();
    // Reads the controls and enables the row of the chosen mode.
    void UpdateTaskControls();
    void OnTaskModeChanged();
    // Closes with IdOk when the values pass their checks.
    void OnOK();

    void SetValues(const TaskSettings& task);
    TaskSettings Values() const;

    int m_Hourly = 0;
    int m_Daily = 0;
    platform::OleDate m_Start;
    platform::OleDate m_End;
    int m_EndHour = 0;
    int m_StartHour = 0;
    int m_Depth = 30;
    int m_ByDepth = 0;

protected:
    void accept() override;

private:
    void WriteControls();
    // False, after a message, when an edit holds no whole number.
    bool ReadControls();

    QCheckBox* m_HourlyCheck = nullptr;
    QCheckBox* m_DailyCheck = nullptr;
    QDateTimeEdit* m_StartPicker = nullptr;
    QDateTimeEdit* m_EndPicker = nullptr;
    QLineEdit* m_EndHourEdit = nullptr;
    QLineEdit* m_StartHourEdit = nullptr;
    QLineEdit* m_DepthEdit = nullptr;
    QSpinBox* m_DepthSpin = nullptr;
    QButtonGroup* m_ModeGroup = nullptr;
};

// OnFileCollectorTask's dialog over the frame's task: true, with the task
// changed, after "Пуск".
bool EditCollectorTask(QWidget* parent, TaskSettings& task);
