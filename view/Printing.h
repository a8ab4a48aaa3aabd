#pragma once

#include "platform/DeviceContext.h"
#include "view/PageFrame.h"
#include "view/ReportDrawing.h"

#include <vector>

namespace view {

inline constexpr const char* kPrintDocumentName = "Svod_6X printing...";
inline constexpr const char* kNothingToPrint = "Нет данных для печати";
inline constexpr const char* kNoPrinterContext = "Ошибка создания контекста принтера";
inline constexpr const char* kPrintFailed = "Общая ошибка печати документа";

// What a print of the shown report prints: the family's routine, the page
// kinds in order, and the paper orientation of the form.
struct PrintPlan {
    DrawRoutine routine = nullptr;
    std::vector<int> pages;
    Orientation orientation = Orientation::Landscape;
};
PrintPlan PlanPrint();

// The printer side of a print: the dialog and the printer's device.
class PrintBackend {
public:
    enum class Choice { Printer, Cancelled, NoPrinter };
    virtual ~PrintBackend() = default;
    // Shows the print dialog with the orientation preset.
    virtual Choice ChoosePrinter(Orientation orientation) = 0;
    // The chosen printer; valid after Choice::Printer.
    virtual platform::DeviceContext& Printer() = 0;
};

enum class PrintResult { Printed, Busy, NothingToPrint, Cancelled, NoPrinter, Failed };

// The print command: silent while a link is busy; a message for a report
// not drawn yet or without pages, a missing printer, and any failure to
// start or end the document or a page (the job is ended then).
PrintResult PrintReport(PrintBackend& backend);

} // namespace view
