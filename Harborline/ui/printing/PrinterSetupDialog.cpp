/*
 * Shows what three printer slots print with, lets the operator set up each one, and holds two
 * filter texts for editing. A setup button passes its slot number to the handler, which asks
 * PrinterSetupPrompt, stores an accepted setup through the referenced PrinterSlots and then
 * rewrites the descriptions. Slots are numbered from 1 and the arrays from 0, hence the slot - 1
 * at every array access. The filter texts stay in their edits and are not written to the slots;
 * the caller reads them through the two getters.
 */
#include "ui/printing/PrinterSetupDialog.h"

#include "printing/CupsPrinters.h"
#include "printing/PrinterDescription.h"
#include "printing/PrinterSlots.h"
#include "ui/OnlineHelp.h"
#include "ui/printing/PrinterSetupPrompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

struct SlotControls
{
    const char* descriptionId;
    const char* buttonId;
    const char* buttonText;
    const char* label;
};

// Indexed by slot - 1, so the rows must stay in slot order: slot 2 reads kSlots[1], with
// description "1095" and button "1092".
constexpr std::array<SlotControls, 3> kSlots{{
    {"1094", "1091", "Setup default printer...", "Default printer: "},
    {"1095", "1092", "Setup printer 2...", "Printer 2: "},
    {"1096", "1093", "Setup printer 3...", "Printer 3: "},
}};

QLineEdit* createFilter(const char* id, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(id));
    return edit;
}

} // namespace

CPrinterSetupDialog::CPrinterSetupDialog(PrinterSlots& printerSlots, const QString& printer2Filter,
                                         const QString& printer3Filter, QWidget* parent)
    : QDialog(parent)
    , m_slots(printerSlots)
{
    setObjectName(QStringLiteral("135"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    m_printer2Filter = createFilter("1070", printer2Filter);
    m_printer3Filter = createFilter("1013", printer3Filter);
    // The default printer has no filter; its null entry makes the loop below skip the filter row.
    const std::array<QLineEdit*, 3> filters{nullptr, m_printer2Filter, m_printer3Filter};

    auto* grid = new QGridLayout;
    // Advances once for a slot's button and again for its filter: slot 1 takes row 0, slot 2 rows
    // 1 and 2, slot 3 rows 3 and 4.
    int row = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const SlotControls& controls = kSlots[size_t(slot - 1)];
        QLabel* description = new QLabel;
        description->setObjectName(QString::fromLatin1(controls.descriptionId));
        // Height for two lines is reserved whatever the text, so the rows stay put when a
        // description changes between one line and two.
        description->setMinimumHeight(2 * description->fontMetrics().lineSpacing());
        m_descriptions[size_t(slot - 1)] = description;
        auto* button = new QPushButton(QString::fromLatin1(controls.buttonText));
        button->setObjectName(QString::fromLatin1(controls.buttonId));
        // Push buttons in a QDialog are auto-default unless told otherwise and would take over
        // Enter when focused; this leaves Close as the default button.
        button->setAutoDefault(false);
        // The slot is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, slot] { OnSetupPrinter(slot); });
        grid->addWidget(description, row, 0);
        grid->addWidget(button, row++, 1);
        if (QLineEdit* filter = filters[size_t(slot - 1)]) {
            auto* line = new QHBoxLayout;
            line->addWidget(new QLabel(QStringLiteral("Filter:")));
            line->addWidget(filter);
            grid->addLayout(line, row++, 0, 1, 2);
        }
    }

    auto* note = new QLabel(QStringLiteral(
        "Enter a prefix or regular expression in the filters to select printer 2 or printer 3 when printing. If the "
        "printer id for the file to be printed matches the filter it will be printed using that printer otherwise "
        "it will use the default printer."));
    note->setWordWrap(true);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* help = new QPushButton(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("1035"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, &OpenOnlineHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &OpenOnlineHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Needs the labels in m_descriptions, so it has to come after the loop that creates them.
    Refresh();
}

QString CPrinterSetupDialog::printer2Filter() const
{
    return m_printer2Filter->text();
}

QString CPrinterSetupDialog::printer3Filter() const
{
    return m_printer3Filter->text();
}

// The slot must be 1 to 3, as the index is used without a check.
QString CPrinterSetupDialog::slotText(int slot) const
{
    return m_descriptions[size_t(slot - 1)]->text();
}

void CPrinterSetupDialog::Refresh()
{
    for (int slot = 1; slot <= 3; ++slot)
        m_descriptions[size_t(slot - 1)]->setText(QString::fromLatin1(kSlots[size_t(slot - 1)].label)
                                                  + describeSlot(slot));
}

// What a job for the slot would print with, so an unset slot shows the printer it falls back to.
QString CPrinterSetupDialog::describeSlot(int slot) const
{
    // "Unknown" appears only when the slot yields no setup at all. With a setup, the text also
    // depends on whether its print queue was found.
    const std::optional<PrinterSetup> setup = m_slots.SetupForSlot(slot);
    if (!setup)
        return QStringLiteral("Unknown");
    return PrinterDescription::Describe(*setup, CupsPrinters::Status(setup->printerName).found);
}

// Opens the prompt with the slot's present setup, or with a default-constructed one if there is
// none. Storing takes two calls in this order: SetPrinterSettings hands over the setup without a
// slot number, then SavePrinterSettings names the slot.
void CPrinterSetupDialog::OnSetupPrinter(int slot)
{
    const std::optional<PrinterSetup> current = m_slots.SetupForSlot(slot);
    const std::optional<PrinterSetup> chosen = PrinterSetupPrompt::ask(this, current.value_or(PrinterSetup()));
    if (chosen) {
        m_slots.SetPrinterSettings(*chosen);
        m_slots.SavePrinterSettings(slot);
    }
    // Rewrites all three texts and not just this slot's, since storing one slot can change what an
    // unset one falls back to.
    Refresh();
}
