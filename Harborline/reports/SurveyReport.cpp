/*
 * Collects survey answers, and optionally QR texts, per session file and prints them as one
 * tab-separated table. ReadFile stores a map of answers under the file's relative path and notes
 * each new question key; the columns are known only after the last file, so Result lays out the
 * table at the end.
 */
#include "reports/SurveyReport.h"

#include "printing/PhotoboothSummary.h"
#include "reports/ReportProgress.h"
#include "text/Numbers.h"
#include "text/SortStringArray.h"

#include <pugixml.hpp>

namespace {

constexpr int kQrStrings = 10;

// Cuts the base off by its length without comparing, so path must begin with base. With "/a/b" the
// path "/a/b/c/x.xml" leaves "/c/x.xml", and trimming the separators gives "c/x.xml".
QString relativePath(const QString& path, const QString& base)
{
    QString relative = path.mid(base.size());
    const auto trim = [&relative](QChar separator) {
        while (relative.startsWith(separator))
            relative.remove(0, 1);
        while (relative.endsWith(separator))
            relative.chop(1);
    };
    trim(u'\\');
    trim(u'/');
    return relative;
}

} // namespace

SurveyReport::SurveyReport(ReportProgress& progress, const QString& baseFolder, bool includeQrStrings)
    : m_progress(progress)
    , m_baseFolder(baseFolder)
    , m_includeQrStrings(includeQrStrings)
{
}

void SurveyReport::ReadFile(const QString& path, const QByteArray& bytes)
{
    m_progress.Count(ReportProgress::Item::File);
    pugi::xml_document document;
    if (!PhotoboothSummary::ParseDocument(bytes, document))
        return;
    const PhotoboothSummary summary = PhotoboothSummary::Read(document);
    if (!summary.IsBoothFile())
        return;
    switch (summary.kind) {
    case SummaryKind::None: return;
    case SummaryKind::Photo: m_progress.Count(ReportProgress::Item::Photo); break;
    case SummaryKind::Gif: m_progress.Count(ReportProgress::Item::Gif); break;
    case SummaryKind::Video:
        m_progress.Count(summary.videoHasPhotos ? ReportProgress::Item::Gif : ReportProgress::Item::Video);
        break;
    }

    QHash<QString, QString> answers;
    bool hasAnswers = !summary.surveyData.empty();
    for (const SurveyAnswer& answer : summary.surveyData) {
        // The id is part of the key, so the same question text under two ids gives two columns.
        const QString key = answer.question + u':' + answer.id;
        if (!m_columnSet.contains(key)) {
            m_columnSet.insert(key);
            m_columns.append(key);
        }
        answers.insert(key, answer.answer);
    }
    if (m_includeQrStrings) {
        const pugi::xml_node root = document.document_element();
        // Picks the first session element present. If there is none, pugixml returns a null node
        // whose child is null too, so the block below is skipped.
        const pugi::xml_node session = root.child("photo_information") ? root.child("photo_information")
            : root.child("gif_information")                            ? root.child("gif_information")
                                                                       : root.child("video_information");
        if (const pugi::xml_node qrStrings = session.child("qr_strings")) {
            // The mere presence of `qr_strings` earns the file a row, even if no string in it is
            // usable.
            hasAnswers = true;
            for (const pugi::xml_node& qr : qrStrings.children("qr_string")) {
                const char* index = qr.attribute("index").value();
                const int number = ParseLeadingInt(index);
                // The key keeps the index as written: "03" reads as 3 but is no column.
                if (number >= 1 && number <= kQrStrings)
                    answers.insert(QStringLiteral("qr") + QString::fromUtf8(index), QString::fromUtf8(qr.text().get()));
            }
        }
    }
    if (hasAnswers)
        m_answers.insert(relativePath(path, m_baseFolder), std::move(answers));
}

QString SurveyReport::Result(bool aborted)
{
    if (aborted)
        return QStringLiteral("Aborted");
    CSortStringArray questions;
    questions.append(m_columns);
    questions.Sort();
    QStringList columns;
    // The ten QR columns are added in numeric order ahead of the questions and stay out of the
    // sort. They appear even if no file filled them.
    if (m_includeQrStrings) {
        for (int i = 1; i <= kQrStrings; ++i)
            columns.append(QStringLiteral("qr%1").arg(i));
    }
    columns += questions;

    QString out = QStringLiteral("Survey Results\npath");
    for (const QString& column : columns)
        out += u'\t' + column;
    out += u'\n';

    // QHash has no dependable iteration order, so the paths are sorted to give the rows a stable
    // one.
    CSortStringArray paths(m_answers.keyBegin(), m_answers.keyEnd());
    paths.Sort();
    for (const QString& path : paths) {
        // The path comes from the map's own keys, so this lookup cannot insert an entry.
        const QHash<QString, QString>& answers = m_answers[path];
        out += TableCell(path);
        for (const QString& column : columns)
            out += u'\t' + TableCell(answers.value(column));
        out += u'\n';
    }
    return out;
}
