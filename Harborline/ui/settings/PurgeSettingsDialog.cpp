/*
 * Edits a copy of the purge settings in three fields and gives it back through values(). The
 * constructor fills the fields from the values passed in, and the button row leads OK to accept().
 * There the age is tested first, then the base folder, and m_values changes after both have
 * passed, so a refused or cancelled dialog still holds what it was given.
 */
#include "ui/settings/PurgeSettingsDialog.h"

#include "core/HubTemplates.h"
#include "purge/PurgeBaseFolder.h"
#include "ui/settings/SettingsFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPurgeSettingsDialog::CPurgeSettingsDialog(const PurgeSettingsValues& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("140"));
    setWindowTitle(QStringLiteral("File Purge Settings"));
    m_enabled = SettingsFields::checkBox("1028", QStringLiteral("Purge files older than:"), values.purgeFiles);
    m_age = SettingsFields::lineEdit("1070", QString::number(values.purgeAgeInHours));
    m_age->setMaximumWidth(80);
    m_baseDir = SettingsFields::lineEdit("1046", values.purgeBaseDir);
    m_baseDir->setMinimumWidth(380);
    auto* defaults = new QPushButton(QStringLiteral("Set defaults"));
    defaults->setObjectName(QStringLiteral("1030"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then click
    // this one and overwrite both fields instead of confirming.
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, [this] {
        m_age->setText(QString::number(24));
        m_baseDir->setText(kDefaultBaseDir);
    });

    auto* note = new QLabel(QStringLiteral("Purge all XML, JPEG, GIF, MP4 and log files older than the maximum age in "
                                           "hours in the base directory and all subdirectories"));
    note->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_enabled, 0, 0);
    grid->addWidget(m_age, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("hours")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Base dir:")), 1, 0);
    grid->addWidget(m_baseDir, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addWidget(defaults, 0, Qt::AlignLeft);
    layout->addWidget(SettingsFields::buttons(this, false));
}

void CPurgeSettingsDialog::accept()
{
    // The age has to be valid even with purging off, because it is stored either way: "0" or
    // "1001" keeps the dialog open, " 48 " gives 48.
    const std::optional<int> age = SettingsFields::integerInRange(this, m_age, kMinAge, kMaxAge);
    if (!age)
        return;
    const bool enabled = m_enabled->isChecked();
    if (enabled) {
        // The folder is tested in its expanded form, but the text stored below keeps placeholders
        // such as {documents}. With purging off it is stored untested.
        if (const std::optional<QString> refusal = PurgeBaseFolderRefusal(ExpandHubPath(m_baseDir->text()))) {
            SettingsFields::refuse(this, m_baseDir, *refusal);
            return;
        }
    }
    m_values.purgeFiles = enabled;
    m_values.purgeAgeInHours = *age;
    m_values.purgeBaseDir = m_baseDir->text();
    QDialog::accept();
}
