/*
 * Counts dated sessions and shares under text keys for day, hour and device, then derives the
 * totals, the busiest periods and two tables from those counts. ReadFile classifies a file and
 * passes its time to tallySession or tallyShare, which add the same event to several tallies at
 * once. Result looks the tallies up by keys it builds itself, so the key layout is a contract
 * between the two halves. It expects the scan to be over.
 */
#include "reports/StatisticsReport.h"

#include "printing/PhotoboothSummary.h"
#include "reports/ReportProgress.h"
#include "reports/SessionTime.h"

#include <pugixml.hpp>

namespace {

QString text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

// Gives nullopt when either element is absent, otherwise whatever SessionTime makes of the two
// texts. The tally methods drop an event without a time.
std::optional<std::time_t> timeOf(const pugi::xml_node& element)
{
    const pugi::xml_node date = element.child("date");
    const pugi::xml_node time = element.child("time");
    if (!date || !time)
        return std::nullopt;
    return SessionTime(text(date), text(time));
}

} // namespace

StatisticsReport::StatisticsReport(ReportProgress& progress, ClockFn now)
    : m_progress(progress)
    , m_now(std::move(now))
{
}

void StatisticsReport::ReadFile(const QString&, const QByteArray& bytes)
{
    m_progress.Count(ReportProgress::Item::File);
    pugi::xml_document document;
    if (!PhotoboothSummary::ParseDocument(bytes, document))
        return;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != PhotoboothSummary::kRootTag)
        return;
    // Names are collected before the file is classified, so even a file whose session has no
    // usable time can name its device. For a repeated id the name read last wins.
    const QString id = QString::fromUtf8(root.attribute("id").value());
    const QString name = QString::fromUtf8(root.attribute("name").value());
    if (!id.isEmpty() && !name.isEmpty())
        m_deviceNames.insert(id, name);

    // A session carries its date and time inside its own information element, while a share takes
    // them from the root. Hence timeOf gets the child here and the root further down.
    if (const pugi::xml_node photo = root.child("photo_information")) {
        m_progress.Count(ReportProgress::Item::Photo);
        tallySession(Kind::Photo, timeOf(photo), id);
    } else if (const pugi::xml_node gif = root.child("gif_information")) {
        m_progress.Count(ReportProgress::Item::Gif);
        tallySession(Kind::Gif, timeOf(gif), id);
    } else if (const pugi::xml_node video = root.child("video_information")) {
        const bool asGif = bool(video.child("photos"));
        m_progress.Count(asGif ? ReportProgress::Item::Gif : ReportProgress::Item::Video);
        tallySession(asGif ? Kind::Gif : Kind::Video, timeOf(video), id);
    } else if (root.child("email_info")) {
        m_progress.Count(ReportProgress::Item::Email);
        tallyShare(Kind::Email, timeOf(root));
    } else if (root.child("text_info")) {
        m_progress.Count(ReportProgress::Item::Text);
        tallyShare(Kind::Text, timeOf(root));
    }
}

// Adds one session to the overall and the per-kind tallies, by day and by hour, and to the two
// device tallies if the id is known. A photo session with an id thus raises six tallies by one,
// and one without an id raises four.
void StatisticsReport::tallySession(Kind kind, const std::optional<std::time_t>& time, const QString& deviceId)
{
    if (!time)
        return;
    const QString day = DayKey(*time);
    const QString hour = HourKey(*time);
    m_tallies[SessionsPerDay].Add(day);
    m_tallies[SessionsPerHour].Add(hour);
    const Tally perDay = kind == Kind::Photo ? PhotosPerDay : kind == Kind::Gif ? GifsPerDay : VideosPerDay;
    const Tally perHour = kind == Kind::Photo ? PhotosPerHour : kind == Kind::Gif ? GifsPerHour : VideosPerHour;
    m_tallies[perDay].Add(day);
    m_tallies[perHour].Add(hour);
    if (!deviceId.isEmpty()) {
        // Result splits these keys again at fixed offsets, so the day key must stay 10 characters
        // long and the hour key 13, each followed by a single separator.
        m_tallies[SessionsPerDeviceDay].Add(day + u':' + deviceId);
        m_tallies[SessionsPerDeviceHour].Add(hour + u':' + deviceId);
    }
}

void StatisticsReport::tallyShare(Kind kind, const std::optional<std::time_t>& time)
{
    if (!time)
        return;
    const QString day = DayKey(*time);
    const QString hour = HourKey(*time);
    m_tallies[SharesPerDay].Add(day);
    m_tallies[SharesPerHour].Add(hour);
    m_tallies[kind == Kind::Email ? EmailsPerDay : TextsPerDay].Add(day);
    m_tallies[kind == Kind::Email ? EmailsPerHour : TextsPerHour].Add(hour);
}

QString StatisticsReport::DeviceLabel(const QString& id) const
{
    const auto name = m_deviceNames.constFind(id);
    if (name == m_deviceNames.cend())
        return id;
    return *name + QStringLiteral(" (id=") + id + u')';
}

// Builds seven cells by walking consecutive tallies. This relies on the enum listing the per-day
// and the per-hour values as two runs of seven in the order of the table headings; reordering the
// enum would put numbers under wrong headings.
QString StatisticsReport::counts(const QString& key, bool hourly) const
{
    const int first = hourly ? SessionsPerHour : SessionsPerDay;
    QString line;
    for (int tally = first; tally < first + 7; ++tally)
        line += u'\t' + QString::number(m_tallies[tally].Value(key));
    return line;
}

QString StatisticsReport::Result(bool aborted)
{
    if (aborted)
        return QStringLiteral("Aborted");
    // The day tables below need a busiest day, so without a dated session the report is empty,
    // even if shares were tallied.
    const auto busiestDay = m_tallies[SessionsPerDay].Busiest();
    if (!busiestDay)
        return {};
    const auto busiestDeviceDay = m_tallies[SessionsPerDeviceDay].Busiest();
    const auto busiestHour = m_tallies[SessionsPerHour].Busiest();
    const auto busiestDeviceHour = m_tallies[SessionsPerDeviceHour].Busiest();

    // Each dated event is added once to its per-day tally, so the sum over all days is the number
    // of events. Files without a usable time are therefore missing from these totals.
    const int photos = m_tallies[PhotosPerDay].Total();
    const int gifs = m_tallies[GifsPerDay].Total();
    const int videos = m_tallies[VideosPerDay].Total();
    const int emails = m_tallies[EmailsPerDay].Total();
    const int texts = m_tallies[TextsPerDay].Total();

    QString out;
    out += QStringLiteral("Total sessions\t%1\n").arg(photos + gifs + videos);
    out += QStringLiteral("Photo sessions\t%1\n").arg(photos);
    out += QStringLiteral("GIF sessions\t%1\n").arg(gifs);
    out += QStringLiteral("Video sessions\t%1\n").arg(videos);
    out += QStringLiteral("\nShares\t%1\n").arg(emails + texts);
    out += QStringLiteral("Emails\t%1\n").arg(emails);
    out += QStringLiteral("Texts\t%1\n").arg(texts);
    out += QStringLiteral("\nBusiest day\t") + busiestDay->first + u'\t' + QString::number(busiestDay->second) + u'\n';
    if (busiestHour)
        out += QStringLiteral("Busiest hour\t") + busiestHour->first + QStringLiteral(":00\t")
            + QString::number(busiestHour->second) + u'\n';
    // In a device day key the day takes positions 0 to 9 and the colon position 10, so the id
    // starts at 11. The hour key is three characters longer, which moves the cuts to 13 and 14.
    if (busiestDeviceDay)
        out += QStringLiteral("Busiest device day\t") + busiestDeviceDay->first.left(10) + u'\t'
            + DeviceLabel(busiestDeviceDay->first.mid(11)) + u'\t' + QString::number(busiestDeviceDay->second) + u'\n';
    if (busiestDeviceHour)
        out += QStringLiteral("Busiest device hour\t") + busiestDeviceHour->first.left(13) + QStringLiteral(":00\t")
            + DeviceLabel(busiestDeviceHour->first.mid(14)) + u'\t' + QString::number(busiestDeviceHour->second)
            + u'\n';

    out += QStringLiteral("\nBusiest day hourly summary\t") + busiestDay->first;
    out += QStringLiteral("\nHour\tSessions\tPhotos\tGIFs\tVideos\tShares\tEmails\tTexts");
    for (int hour = 0; hour < 24; ++hour) {
        // The lookup key is day, tab and two-digit hour, so 7 must become "07" to match what
        // HourKey produced during the scan. Hours without events still get a row of zeros.
        const QString twoDigits = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
        out += u'\n' + twoDigits + QStringLiteral(":00") + counts(busiestDay->first + u'\t' + twoDigits, true);
    }

    // Calendar days, so a daylight-saving change neither skips nor repeats a date.
    const QDate today = m_now().date();
    // Going back 29 days and counting today gives 30 rows: i = 0 is the start and i = 29 is today.
    const QDate start = today.addDays(-29);
    out += QStringLiteral("\n\nSummary of last 30 days\t") + DayKey(start) + QStringLiteral("\tto\t") + DayKey(today);
    out += QStringLiteral("\nDate\tSessions\tPhotos\tGIFs\tVideos\tShares\tEmails\tTexts");
    for (int i = 0; i < 30; ++i) {
        const QString day = DayKey(start.addDays(i));
        out += u'\n' + day + counts(day, false);
    }
    return out;
}
