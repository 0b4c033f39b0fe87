/*
 * Gathers email and text shares from booth request files and prints them as two tab-separated
 * tables below the session and share totals. ReadFile takes one file at a time, puts it into a
 * single category by the first matching child of the root and, for a share, keeps a list entry.
 * Result only formats what the counters and lists hold by then, so it belongs after the last file.
 * Nothing resets that state, so one object serves one scan.
 */
#include "reports/SharingLogsReport.h"

#include "printing/PhotoboothSummary.h"
#include "reports/ReportProgress.h"
#include "text/SortStringArray.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Check box answers become 1 or 0 whatever their letter case. An empty value, as a share without
// this key yields, falls through to TableCell, so an unanswered box stays distinct from an
// unticked one.
QString answerCell(const QString& key, const QString& value)
{
    if (key.startsWith(QLatin1String("chkbox"))) {
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
    }
    return TableCell(value);
}

void appendTable(QString& out, const CSharingList& shares, ShareKind kind)
{
    // The columns are the union of the keys of the shares in this table. A key that a single guest
    // answered still gives a column to each row.
    CSortStringArray columns;
    for (const CSharingInfo& share : shares) {
        for (auto it = share.userData.cbegin(); it != share.userData.cend(); ++it) {
            if (!columns.contains(it.key()))
                columns.append(it.key());
        }
    }
    columns.Sort();

    out += kind == ShareKind::Email
        ? QStringLiteral("Email Summary\nDate\tTime\tTo\tCC\tXML Email file\tPhoto booth summary file\tSent")
        : QStringLiteral("Text Summary\nDate\tTime\tPhone\tXML Text file\tPhoto booth summary file\tSent");
    for (const QString& column : columns)
        out += u'\t' + column;
    out += u'\n';

    QList<const CSharingInfo*> rows;
    for (const CSharingInfo& share : shares)
        rows.append(&share);
    // Date and time are compared as joined text, so the order is chronological only as far as the
    // written format sorts that way. Shares with equal stamps keep the order in which they were
    // read.
    std::stable_sort(rows.begin(), rows.end(), [](const CSharingInfo* a, const CSharingInfo* b) {
        return CSortStringArray::LessIgnoringCase(a->date + a->time, b->date + b->time);
    });
    for (const CSharingInfo* share : rows) {
        QStringList cells{TableCell(share->date), TableCell(share->time), TableCell(share->to)};
        if (kind == ShareKind::Email)
            cells.append(TableCell(share->cc));
        // The cell order has to match the header built above, including the CC cell that only the
        // email table has.
        cells << TableCell(share->xmlFile) << TableCell(share->photoboothSummary)
              << (share->sent ? QStringLiteral("1") : QStringLiteral("0"));
        // A missing key reads as an empty string and still fills its cell, which keeps later
        // answers under their own headings.
        for (const QString& column : columns)
            cells.append(answerCell(column, share->userData.value(column)));
        out += cells.join(u'\t') + u'\n';
    }
}

} // namespace

SharingLogsReport::SharingLogsReport(ReportProgress& progress)
    : m_progress(progress)
{
}

void SharingLogsReport::ReadFile(const QString& path, const QByteArray& bytes)
{
    m_progress.Count(ReportProgress::Item::File);
    pugi::xml_document document;
    if (!PhotoboothSummary::ParseDocument(bytes, document))
        return;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != PhotoboothSummary::kRootTag)
        return;
    if (root.child("photo_information")) {
        ++m_photoSessions;
        m_progress.Count(ReportProgress::Item::Photo);
    } else if (root.child("gif_information")) {
        ++m_gifSessions;
        m_progress.Count(ReportProgress::Item::Gif);
    } else if (const pugi::xml_node video = root.child("video_information")) {
        // A video that has a `photos` child is counted as a GIF session, in the totals and in the
        // progress alike.
        const bool gif = bool(video.child("photos"));
        ++(gif ? m_gifSessions : m_videoSessions);
        m_progress.Count(gif ? ReportProgress::Item::Gif : ReportProgress::Item::Video);
    } else if (const pugi::xml_node email = root.child("email_info")) {
        // The count rises before the share is read. Of three email files, one of them without
        // `to`, the totals say 3 while the table has two rows, and the third is not counted as
        // unsent.
        ++m_emailCount;
        m_progress.Count(ReportProgress::Item::Email);
        if (std::optional<CSharingInfo> share = ReadShare(root, email, ShareKind::Email, path)) {
            if (!share->sent)
                ++m_unsentEmails;
            m_emails.append(std::move(*share));
        }
    } else if (const pugi::xml_node text = root.child("text_info")) {
        ++m_textCount;
        m_progress.Count(ReportProgress::Item::Text);
        if (std::optional<CSharingInfo> share = ReadShare(root, text, ShareKind::Text, path)) {
            if (!share->sent)
                ++m_unsentTexts;
            m_texts.append(std::move(*share));
        }
    }
}

QString SharingLogsReport::Result(bool aborted)
{
    QString out;
    // An aborted scan loses its totals, but the tables below still list the shares read up to that
    // point.
    if (aborted) {
        out += QStringLiteral("Aborted\n");
    } else {
        out += QStringLiteral("Total sessions\t%1\n").arg(m_photoSessions + m_gifSessions + m_videoSessions);
        out += QStringLiteral("Photo sessions\t%1\n").arg(m_photoSessions);
        out += QStringLiteral("GIF sessions\t%1\n").arg(m_gifSessions);
        out += QStringLiteral("Video sessions\t%1\n").arg(m_videoSessions);
        out += QStringLiteral("\nShares\t%1\n").arg(m_emailCount + m_textCount);
        out += QStringLiteral("Emails\t%1\tUnsent\t%2\n").arg(m_emailCount).arg(m_unsentEmails);
        out += QStringLiteral("Texts\t%1\tUnsent\t%2\n").arg(m_textCount).arg(m_unsentTexts);
    }
    out += u'\n';
    appendTable(out, m_emails, ShareKind::Email);
    out += u'\n';
    appendTable(out, m_texts, ShareKind::Text);
    return out;
}
