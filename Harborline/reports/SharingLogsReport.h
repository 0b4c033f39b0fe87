#pragma once

#include "reports/SharingInfo.h"
#include "reports/XmlReport.h"

class ReportProgress;

/**
 * The Sharing Logs report: counts the sessions and shares of the booth files below the base
 * folder and lists every email and text share with its recipient, request and summary files,
 * whether it was sent and the guest's answers, one column per answer key.
 */
class SharingLogsReport : public XmlReport
{
public:
    explicit SharingLogsReport(ReportProgress& progress);

    void ReadFile(const QString& path, const QByteArray& bytes) override;
    QString Result(bool aborted) override;

    const CSharingList& Emails() const { return m_emails; }
    const CSharingList& Texts() const { return m_texts; }

private:
    ReportProgress& m_progress;
    int m_photoSessions = 0;
    int m_gifSessions = 0;
    int m_videoSessions = 0;
    int m_emailCount = 0;
    int m_textCount = 0;
    int m_unsentEmails = 0;
    int m_unsentTexts = 0;
    CSharingList m_emails;
    CSharingList m_texts;
};
