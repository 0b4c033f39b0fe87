#pragma once

#include "ui/reports/ReportDialog.h"

/** "Sharing Logs": every email and text share below the base folder, with the sessions counted. */
class CSharingLogsDialog : public CReportDialog
{
    Q_OBJECT

public:
    explicit CSharingLogsDialog(const QString& baseFolder, QWidget* parent = nullptr);

protected:
    std::unique_ptr<XmlReport> makeReport(ReportProgress& progress, const QString& baseFolder) override;
};
