#pragma once

#include "platform/RecordingDevice.h"
#include "report/ReportWindow.h"
#include "view/ReportDrawing.h"

#include <string>

// The main window of the program, whose view a build draws at its end.
class DrawingWindow : public ReportWindow {
public:
    void SetReportTitle(const std::string&) override {}
    void DrawActiveView() override {
        platform::RecordingDevice screen;
        OnDraw(screen);
    }
};
