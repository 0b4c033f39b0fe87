#pragma once

#include "printing/PrinterSetup.h"

#include <QString>

#include <functional>
#include <mutex>
#include <optional>

/**
 * The hub's three printer slots and its current printer.
 *
 * Slot 1 is the default printer; slots 2 and 3 are chosen by the printer filters. Each slot is
 * stored in the hub's registry key as two binary values, "PrinterDevNames" and "PrinterDevMode"
 * (with "_printer_2" or "_printer_3" appended for slots 2 and 3). The current printer is the one
 * the Printer Setup dialog works on: loading a slot makes its setup current, saving stores the
 * current printer. Jobs never use the current printer: they take a copy of their slot's setup.
 *
 * One lock (the printer settings lock) guards the current printer and each slot's pair of values,
 * so a job never reads a slot half-written, and the dialog and the print thread never see each
 * other's changes in the middle. It is never held while calling out.
 */
class PrinterSlots
{
public:
    /** The system's default printer, when there is one. */
    using DefaultPrinterFn = std::function<std::optional<PrinterSetup>()>;

    explicit PrinterSlots(QString registryKeyPath, DefaultPrinterFn defaultPrinter);

    /** The hub's printers, kept in its settings key, with the print server's default printer. */
    static PrinterSlots& Application();

    /** "PrinterDevNames" or "PrinterDevMode" with the slot's suffix; any slot below 2 is slot 1. */
    static QString ValueName(const QString& base, int slot);

    /** The slot's stored setup; nothing when a value is missing, not binary, empty, too long or unreadable. */
    std::optional<PrinterSetup> StoredSetup(int slot) const;

    /** Makes the slot's stored setup the current printer; false (current printer unchanged) when there is none. */
    bool LoadPrinterSettings(int slot);

    /** Stores the current printer, or the system default printer when there is none, as the slot. */
    bool SavePrinterSettings(int slot);

    void SetPrinterSettings(const PrinterSetup& setup);
    /** The current printer, else the system default printer. */
    std::optional<PrinterSetup> CopyPrinterSettings() const;

    /**
     * What a job for the slot prints with: the slot's stored setup, else slot 1's, else the system
     * default printer. Never the printer some other slot loaded last.
     */
    std::optional<PrinterSetup> SetupForSlot(int slot) const;

private:
    QString m_keyPath;
    DefaultPrinterFn m_defaultPrinter;
    mutable std::mutex m_lock;
    std::optional<PrinterSetup> m_current;
};
