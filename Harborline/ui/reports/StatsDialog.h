#pragma once

#include "ui/reports/ReportDialog.h"

/** "Statistics": sessions and shares by day, hour and tablet below the base folder. */
class CStatsDialog : public CReportDialog
{
    Q_OBJECT

public:
    explicit CStatsDialog(const QString& baseFolder, QWidget* parent = nullptr);

protected:
    std::unique_ptr<XmlReport> makeReport(ReportProgress& progress, const QString& baseFolder) override;
};
