/*
 * Adds one check box to the report dialog frame and makes a SurveyReport for each run from its
 * current state.
 */
#include "ui/reports/SurveyDialog.h"

#include "reports/SurveyReport.h"

#include <QCheckBox>
#include <QVBoxLayout>

CSurveyDialog::CSurveyDialog(const QString& baseFolder, bool includeQrStrings, QWidget* parent)
    : CReportDialog(QStringLiteral("137"), QStringLiteral("Survey Results"), baseFolder, false, parent)
    , m_includeQrStrings(includeQrStrings)
{
    m_includeQrBox = new QCheckBox(QStringLiteral("Include QR code strings"));
    m_includeQrBox->setObjectName(QStringLiteral("1042"));
    m_includeQrBox->setChecked(includeQrStrings);
    // Mirrors the box in a member that makeReport and includeQrStrings() read. The start value
    // comes from the initializer list, as setChecked above ran before this connection.
    connect(m_includeQrBox, &QCheckBox::toggled, this, [this](bool checked) { m_includeQrStrings = checked; });
    extraControls()->addWidget(m_includeQrBox);
}

std::unique_ptr<XmlReport> CSurveyDialog::makeReport(ReportProgress& progress, const QString& baseFolder)
{
    return std::make_unique<SurveyReport>(progress, baseFolder, m_includeQrStrings);
}

QString CSurveyDialog::progressText(const ReportCounters& counters) const
{
    // Leaves out the email and text counts that the base version shows.
    return QStringLiteral("Scanning XML files: %1\r\nGIFs: %2, photos: %3, videos: %4")
        .arg(counters.files)
        .arg(counters.gifs)
        .arg(counters.photos)
        .arg(counters.videos);
}
