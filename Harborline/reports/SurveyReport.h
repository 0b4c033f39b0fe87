#pragma once

#include "reports/XmlReport.h"

#include <QHash>
#include <QSet>

class ReportProgress;

/**
 * The Survey Results report: one row per session file below the base folder that holds survey
 * answers (or, with QR strings included, scanned QR texts), one column per question, the rows
 * named by the file's path relative to the base folder.
 */
class SurveyReport : public XmlReport
{
public:
    SurveyReport(ReportProgress& progress, const QString& baseFolder, bool includeQrStrings);

    void ReadFile(const QString& path, const QByteArray& bytes) override;
    QString Result(bool aborted) override;

private:
    ReportProgress& m_progress;
    QString m_baseFolder;
    bool m_includeQrStrings = false;
    QSet<QString> m_columnSet;
    QStringList m_columns; // in the order first met, so equal keys sort the same way every run
    QHash<QString, QHash<QString, QString>> m_answers; // relative path -> question key -> answer
};
