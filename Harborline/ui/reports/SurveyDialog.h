#pragma once

#include "ui/reports/ReportDialog.h"

class QCheckBox;

/** "Survey Results": the survey answers (and, when asked, the scanned QR texts) of the session files. */
class CSurveyDialog : public CReportDialog
{
    Q_OBJECT

public:
    CSurveyDialog(const QString& baseFolder, bool includeQrStrings, QWidget* parent = nullptr);

    bool includeQrStrings() const { return m_includeQrStrings; }

protected:
    std::unique_ptr<XmlReport> makeReport(ReportProgress& progress, const QString& baseFolder) override;
    QString progressText(const ReportCounters& counters) const override;

private:
    bool m_includeQrStrings = true;
    QCheckBox* m_includeQrBox = nullptr;
};
