/*
 * Lets the user switch file logging on or off and edit the path template, working on copies that
 * the caller reads back through logStatusMsgs() and statusLogPath(). The fields are read in
 * accept(), which stores both values together after the path has passed, so Cancel or a refusal
 * leaves the copies as they were.
 */
#include "ui/settings/StatusLogSettingsDialog.h"

#include "ui/settings/SettingsFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CStatusLogSettingsDialog::CStatusLogSettingsDialog(bool logStatusMsgs, const QString& statusLogPath, QWidget* parent)
    : QDialog(parent)
    , m_logStatusMsgs(logStatusMsgs)
    , m_statusLogPath(statusLogPath)
{
    setObjectName(QStringLiteral("139"));
    setWindowTitle(QStringLiteral("Status Log Settings"));
    m_enabled = SettingsFields::checkBox("1044", QStringLiteral("Log status messages to file"), logStatusMsgs);
    m_path = SettingsFields::lineEdit("1043", statusLogPath);
    m_path->setMinimumWidth(420);
    auto* defaultPath = new QPushButton(QStringLiteral("Default path"));
    defaultPath->setObjectName(QStringLiteral("1045"));
    defaultPath->setAutoDefault(false);
    // This changes the field alone; the stored path follows when OK is accepted.
    connect(defaultPath, &QPushButton::clicked, this, [this] { m_path->setText(kDefaultPath); });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(defaultPath);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addWidget(new QLabel(QStringLiteral("Status log file path:")));
    layout->addLayout(pathRow);
    layout->addWidget(SettingsFields::buttons(this, false));
}

void CStatusLogSettingsDialog::accept()
{
    const bool enabled = m_enabled->isChecked();
    QString path = m_path->text();
    if (path.isEmpty() && enabled) {
        SettingsFields::refuse(this, m_path, QStringLiteral("Please enter a path for the status log file"));
        return;
    }
    // The last four characters are compared without regard to case: "hub.TXT" stays as it is,
    // "hub" becomes "hub.log" and "hub.csv" becomes "hub.csv.log". Placeholders in braces are not
    // expanded here, so the template is stored as text.
    const QString ending = path.right(4);
    if (ending.compare(QLatin1String(".log"), Qt::CaseInsensitive) != 0
        && ending.compare(QLatin1String(".txt"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".log");
    m_logStatusMsgs = enabled;
    m_statusLogPath = path;
    QDialog::accept();
}
