#pragma once

#include "view/Printing.h"

#include <QPrinter>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class QtDeviceContext;
}

// The print back end over QPrinter: the print dialog with the orientation
// preset, then the printer's device.
class QtPrintBackend : public view::PrintBackend {
public:
    // Shows a dialog for the printer; false when the user cancels.
    using Chooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

    explicit QtPrintBackend(QWidget* parent, Chooser chooser = ShowPrintDialog);
    ~QtPrintBackend() override;

    Choice ChoosePrinter(view::Orientation orientation) override;
    platform::DeviceContext& Printer() override;

    QPrinter& printer() { return printer_; }

    // QPrintDialog with all pages, no page range, no selection and no
    // current page; the PDF printer is one of the printers.
    static bool ShowPrintDialog(QPrinter& printer, QWidget* parent);

private:
    QWidget* parent_;
    Chooser chooser_;
    QPrinter printer_;
    std::unique_ptr<platform::QtDeviceContext> device_;
};

// The main frame's print command: prints the shown report through the
// print dialog.
view::PrintResult PrintShownReport(QWidget* parent);
