/*
 * Gets a printer setup from the operator by copying a PrinterSetup into a QPrinter, running Qt's
 * print and page setup dialogs on it and reading the result back. A function object shared by the
 * whole process answers instead when one is set, and then no dialog opens. applyTo and fromPrinter
 * are the two directions of the copy. The resolution is not copied to the printer; on the way back
 * it comes from the print queue.
 */
#include "ui/printing/PrinterSetupPrompt.h"

#include "printing/CupsPrinters.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// A function-local static is built on first use, so it is ready however early setAnswer is called.
// It starts empty, which makes ask show the dialogs.
PrinterSetupPrompt::Answer& answer()
{
    static PrinterSetupPrompt::Answer instance;
    return instance;
}

QPrinter::DuplexMode toPrinter(PrinterSetup::Duplex duplex)
{
    switch (duplex) {
    case PrinterSetup::Duplex::None:
        return QPrinter::DuplexNone;
    case PrinterSetup::Duplex::Auto:
        return QPrinter::DuplexAuto;
    case PrinterSetup::Duplex::LongSide:
        return QPrinter::DuplexLongSide;
    case PrinterSetup::Duplex::ShortSide:
        return QPrinter::DuplexShortSide;
    }
    // Reached only by a value outside the enumerators. Having no default label lets a compiler
    // warn when an enumerator is left out.
    return QPrinter::DuplexNone;
}

PrinterSetup::Duplex fromPrinter(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        return PrinterSetup::Duplex::None;
    case QPrinter::DuplexAuto:
        return PrinterSetup::Duplex::Auto;
    case QPrinter::DuplexLongSide:
        return PrinterSetup::Duplex::LongSide;
    case QPrinter::DuplexShortSide:
        return PrinterSetup::Duplex::ShortSide;
    }
    return PrinterSetup::Duplex::None;
}

} // namespace

std::optional<PrinterSetup> PrinterSetupPrompt::ask(QWidget* parent, const PrinterSetup& initial)
{
    if (answer())
        return answer()(initial);

    QPrinter printer(QPrinter::HighResolution);
    applyTo(initial, printer);
    QPrintDialog print(&printer, parent);
    print.setWindowTitle(QStringLiteral("Print Setup"));
    print.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (print.exec() != QDialog::Accepted)
        return std::nullopt;
    // Works on the same QPrinter as the print dialog, so it starts from the choices made there;
    // cancelling here drops those choices too.
    QPageSetupDialog page(&printer, parent);
    if (page.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromPrinter(printer);
}

void PrinterSetupPrompt::setAnswer(Answer function)
{
    answer() = std::move(function);
}

void PrinterSetupPrompt::applyTo(const PrinterSetup& setup, QPrinter& printer)
{
    // The name goes first so that the values below land on the chosen printer. An empty name keeps
    // the printer that QPrinter selected when it was constructed.
    if (!setup.printerName.isEmpty())
        printer.setPrinterName(setup.printerName);
    printer.setPageLayout(setup.pageLayout);
    printer.setCopyCount(setup.copies);
    printer.setColorMode(setup.colorMode == PrinterSetup::ColorMode::Color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDuplex(toPrinter(setup.duplex));
}

PrinterSetup PrinterSetupPrompt::fromPrinter(const QPrinter& printer)
{
    PrinterSetup setup;
    setup.printerName = printer.printerName();
    setup.pageLayout = printer.pageLayout();
    // In full page mode a QPageLayout ignores its margins when it computes the paint rectangle;
    // standard mode takes them into account.
    setup.pageLayout.setMode(QPageLayout::StandardMode);
    // Qt's printing always reports 1200 dots per inch for a print queue; pages are composed at the queue's own.
    const std::optional<PrinterSetup> queue = CupsPrinters::QueueDefaults(setup.printerName);
    // Without queue defaults, the resolution is that of a default-constructed setup.
    setup.resolution = queue ? queue->resolution : PrinterSetup().resolution;
    setup.copies = printer.copyCount();
    setup.colorMode = printer.colorMode() == QPrinter::Color ? PrinterSetup::ColorMode::Color
                                                             : PrinterSetup::ColorMode::GrayScale;
    // The leading :: selects the duplex function at the top of the file; the bare name would find
    // this member function, which takes a QPrinter.
    setup.duplex = ::fromPrinter(printer.duplex());
    return setup;
}
