#pragma once

#include "printing/PrinterSetup.h"

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

/**
 * The system's print setup for one printer slot: the print dialog (printer, its options and
 * properties), then the page setup dialog (paper, orientation, margins), both on a printer
 * prepared from the slot's setup. Cancelling either gives nothing.
 *
 * Tests answer it in advance with setAnswer(): the function gets the setup the dialogs would
 * have opened with and returns what the operator chose (nothing for Cancel).
 */
class PrinterSetupPrompt
{
public:
    using Answer = std::function<std::optional<PrinterSetup>(const PrinterSetup& initial)>;

    static std::optional<PrinterSetup> ask(QWidget* parent, const PrinterSetup& initial);

    /** Answers every following prompt with the function; an empty function shows the dialogs again. */
    static void setAnswer(Answer answer);

    /** The printer set up as the setup says (the parts the printer supports). */
    static void applyTo(const PrinterSetup& setup, QPrinter& printer);
    /** The setup the printer holds, with the resolution of its print queue. */
    static PrinterSetup fromPrinter(const QPrinter& printer);
};
