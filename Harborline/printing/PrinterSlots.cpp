/*
 * Moves setups between the registry values and the current printer, with fallbacks when a slot has
 * nothing usable. Loading runs from the stored values through PrinterSetup::FromStored into
 * m_current; saving runs the other way, through DevMode and DevNames. The methods that touch the
 * key or m_current take the non-recursive m_lock themselves, so they must not be called while it
 * is held.
 */
#include "printing/PrinterSlots.h"

#include "core/HubSettings.h"
#include "platform/RegistryKey.h"
#include "printing/CupsPrinters.h"

PrinterSlots::PrinterSlots(QString registryKeyPath, DefaultPrinterFn defaultPrinter)
    : m_keyPath(std::move(registryKeyPath))
    , m_defaultPrinter(std::move(defaultPrinter))
{
}

PrinterSlots& PrinterSlots::Application()
{
    static PrinterSlots printers(HubSettings::kRegistryKey, &CupsPrinters::DefaultSetup);
    return printers;
}

QString PrinterSlots::ValueName(const QString& base, int slot)
{
    return slot < 2 ? base : base + QStringLiteral("_printer_%1").arg(slot);
}

std::optional<PrinterSetup> PrinterSlots::StoredSetup(int slot) const
{
    // One lock spans both reads, so the two values come from the same save.
    std::lock_guard guard(m_lock);
    RegistryKey key(m_keyPath);
    const std::optional<QByteArray> names = key.binaryValue(ValueName(QStringLiteral("PrinterDevNames"), slot));
    const std::optional<QByteArray> mode = key.binaryValue(ValueName(QStringLiteral("PrinterDevMode"), slot));
    if (!names || !mode)
        return std::nullopt;
    return PrinterSetup::FromStored(*names, *mode);
}

bool PrinterSlots::LoadPrinterSettings(int slot)
{
    const std::optional<PrinterSetup> setup = StoredSetup(slot);
    if (!setup)
        return false;
    SetPrinterSettings(*setup);
    return true;
}

bool PrinterSlots::SavePrinterSettings(int slot)
{
    // The copy is made before locking because CopyPrinterSettings takes the same mutex; locking
    // first would deadlock.
    const std::optional<PrinterSetup> setup = CopyPrinterSettings();
    if (!setup)
        return false;
    std::lock_guard guard(m_lock);
    RegistryKey key(m_keyPath);
    key.setBinary(ValueName(QStringLiteral("PrinterDevMode"), slot), setup->DevMode());
    key.setBinary(ValueName(QStringLiteral("PrinterDevNames"), slot), setup->DevNames());
    key.sync();
    return true;
}

void PrinterSlots::SetPrinterSettings(const PrinterSetup& setup)
{
    std::lock_guard guard(m_lock);
    m_current = setup;
}

std::optional<PrinterSetup> PrinterSlots::CopyPrinterSettings() const
{
    {
        // This inner block releases the lock before the default printer function runs, so a slow
        // lookup can't hold up other threads.
        std::lock_guard guard(m_lock);
        if (m_current)
            return m_current;
    }
    return m_defaultPrinter ? m_defaultPrinter() : std::nullopt;
}

std::optional<PrinterSetup> PrinterSlots::SetupForSlot(int slot) const
{
    if (std::optional<PrinterSetup> setup = StoredSetup(slot))
        return setup;
    // Slot 3 falls back to slot 1, not to slot 2; for slot 1 a second read would be pointless.
    if (slot >= 2) {
        if (std::optional<PrinterSetup> setup = StoredSetup(1))
            return setup;
    }
    return m_defaultPrinter ? m_defaultPrinter() : std::nullopt;
}
