/*
 * Gives the report dialog frame its title and tab stops, and makes a new StatisticsReport for each
 * run.
 */
#include "ui/reports/StatsDialog.h"

#include "reports/StatisticsReport.h"

CStatsDialog::CStatsDialog(const QString& baseFolder, QWidget* parent)
    : CReportDialog(QStringLiteral("136"), QStringLiteral("Statistics"), baseFolder, true, parent)
{
}

std::unique_ptr<XmlReport> CStatsDialog::makeReport(ReportProgress& progress, const QString&)
{
    return std::make_unique<StatisticsReport>(progress);
}
