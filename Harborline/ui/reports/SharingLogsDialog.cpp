/*
 * Gives the report dialog frame its title and tab stops, and makes a new SharingLogsReport for
 * each run.
 */
#include "ui/reports/SharingLogsDialog.h"

#include "reports/SharingLogsReport.h"

CSharingLogsDialog::CSharingLogsDialog(const QString& baseFolder, QWidget* parent)
    : CReportDialog(QStringLiteral("138"), QStringLiteral("Sharing Logs"), baseFolder, true, parent)
{
}

std::unique_ptr<XmlReport> CSharingLogsDialog::makeReport(ReportProgress& progress, const QString&)
{
    return std::make_unique<SharingLogsReport>(progress);
}
