#pragma once

#include "view/Printing.h"
#include "view/qt/QtPrinter.h"

#include <filesystem>
#include <memory>

class QPrinter;
class QWidget;

namespace platform {
class QtDeviceContext;
}

// The print back end over Qt's print support: the print dialog with the
// orientation preset, then the printer's device. The print-support library
// is loaded from `folder` (the program's own by default) at the first print
// and kept; without it there is no printer to choose.
class QtPrintBackend : public view::PrintBackend {
public:
    using Chooser = QtPrinter::Chooser;

    explicit QtPrintBackend(QWidget* parent, Chooser chooser = {},
                            std::filesystem::path folder = ProgramFolder());
    ~QtPrintBackend() override;

    Choice ChoosePrinter(view::Orientation orientation) override;
    platform::DeviceContext& Printer() override;

    // The printer chosen; valid after ChoosePrinter found the library.
    QPrinter& printer() { return printer_->Printer(); }

private:
    static std::filesystem::path ProgramFolder();

    QWidget* parent_;
    Chooser chooser_;
    std::filesystem::path folder_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<platform::QtDeviceContext> device_;
};

// The main frame's print command: prints the shown report through the
// print dialog.
view::PrintResult PrintShownReport(QWidget* parent);
