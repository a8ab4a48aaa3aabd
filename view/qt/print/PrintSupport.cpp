// The print-support library: QPrinter and the print dialog, loaded by the
// program at its first print.
#include "view/qt/QtPrinter.h"

#include <QPrintDialog>
#include <QPrinter>

#if defined(_WIN32)
#define SVOD_PRINT_EXPORT __declspec(dllexport)
#else
#define SVOD_PRINT_EXPORT __attribute__((visibility("default")))
#endif

namespace {

bool ShowPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // Replaces the dialog's whole option set, Qt's default page-range option included, so what is
    // not listed here is not offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

class DialogPrinter final : public QtPrinter {
public:
    DialogPrinter() : printer_(QPrinter::HighResolution) {}

    bool Choose(QPageLayout::Orientation orientation, QWidget* parent,
                const Chooser& chooser) override {
        // Set before the chooser runs, so the dialog opens with the report's orientation and the
        // user's own change there is kept.
        printer_.setPageOrientation(orientation);
        // Calling an empty std::function would throw, so the test also selects the built-in
        // dialog.
        return chooser ? chooser(printer_, parent) : ShowPrintDialog(printer_, parent);
    }
    bool IsValid() const override { return printer_.isValid(); }
    QPrinter& Printer() override { return printer_; }

    QPagedPaintDevice& Pages() override { return printer_; }
    void SetDocumentName(const QString& name) override { printer_.setDocName(name); }
    bool Failed() const override { return printer_.printerState() == QPrinter::Error; }

private:
    QPrinter printer_;
};

} // namespace

// C linkage keeps the exported name unmangled, so that the lookup by kCreatePrinterEntry finds it;
// MakePrinter takes ownership of the result.
extern "C" SVOD_PRINT_EXPORT QtPrinter* CreatePrinter() {
    return new DialogPrinter;
}
