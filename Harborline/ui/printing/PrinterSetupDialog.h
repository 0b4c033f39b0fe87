#pragma once

#include <QDialog>
#include <QString>

#include <array>

class PrinterSlots;
class QLabel;
class QLineEdit;

/**
 * The "Printer Setup" dialog: sets up the three printer slots through the system's print setup,
 * shows the printer and printable page each slot prints with, and edits the two filters that send
 * jobs to printer 2 and printer 3.
 *
 * A setup button stores its slot at once when the print setup ends with OK; Cancel stores nothing.
 * The filters are the caller's to take after the dialog ended with Close; Esc drops their edits.
 */
class CPrinterSetupDialog : public QDialog
{
    Q_OBJECT

public:
    CPrinterSetupDialog(PrinterSlots& printerSlots, const QString& printer2Filter, const QString& printer3Filter,
                        QWidget* parent = nullptr);

    QString printer2Filter() const;
    QString printer3Filter() const;

    /** The description of a slot, as shown ("Default printer: ", "Printer 2: " or "Printer 3: " and the printer's). */
    QString slotText(int slot) const;

    /** Recomputes the three descriptions. */
    void Refresh();

private:
    void OnSetupPrinter(int slot);
    QString describeSlot(int slot) const;

    PrinterSlots& m_slots;
    std::array<QLabel*, 3> m_descriptions{};
    QLineEdit* m_printer2Filter = nullptr;
    QLineEdit* m_printer3Filter = nullptr;
};
