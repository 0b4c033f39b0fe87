/*
 * Lets the user pick one entry from a list of choices and hands its text back in chosen. The
 * constructor builds the window and ties the OK button and a double click on an entry to accept(),
 * which copies the current entry's text before the dialog closes. A caller runs exec() and reads
 * chosen once the result is Accepted.
 */
#include "ui/touchscreen/AddTouchscreenActionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CAddTouchscreenActionDialog::CAddTouchscreenActionDialog(QWidget* parent, const QStringList& choices)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Add Touchscreen Action"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please choose the touchscreen action to add from the list:"), this));
    m_list->setObjectName(QStringLiteral("1045"));
    m_list->addItems(choices);
    // Starting on the first row means that OK works at once without a click.
    if (!choices.isEmpty())
        m_list->setCurrentRow(0);
    m_list->setMinimumSize(480, 360);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CAddTouchscreenActionDialog::accept()
{
    const QListWidgetItem* item = m_list->currentItem();
    chosen = item ? item->text() : QString();
    QDialog::accept();
}
