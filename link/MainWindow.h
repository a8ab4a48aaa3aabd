#pragma once

#include "platform/OleDate.h"

class ReportWindow;

// What the link and the report commands both need of the main frame; each
// adds its own calls in LinkFrame and ReportCommandHost.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual void ResetReportView() = 0;
    virtual platform::OleDate StartPickerDate() const = 0;
    virtual platform::OleDate EndPickerDate() const = 0;
    virtual ReportWindow* Window() = 0;
};
