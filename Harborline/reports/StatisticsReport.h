#pragma once

#include "reports/TallyMap.h"
#include "reports/XmlReport.h"

#include <QDateTime>
#include <QHash>

#include <array>
#include <ctime>
#include <functional>

class ReportProgress;

/**
 * The Statistics report: sessions (photo, GIF, video) and shares (email, text) of the booth
 * files below the base folder by local day and hour and per tablet; the totals, the busiest
 * day and hour overall and per tablet, an hourly table of the busiest day and a table of the
 * last 30 calendar days. Only sessions and shares with a valid date and time are tallied.
 */
class StatisticsReport : public XmlReport
{
public:
    using ClockFn = std::function<QDateTime()>;

    /** now gives the end of the 30-day table, taken once after the scan. */
    explicit StatisticsReport(ReportProgress& progress, ClockFn now = [] { return QDateTime::currentDateTime(); });

    void ReadFile(const QString& path, const QByteArray& bytes) override;
    QString Result(bool aborted) override;

    /** A device id as the busiest-device lines show it: "name (id=id)" for a tablet whose name is known. */
    QString DeviceLabel(const QString& id) const;

private:
    enum Tally {
        SessionsPerDay, PhotosPerDay, GifsPerDay, VideosPerDay, SharesPerDay, EmailsPerDay, TextsPerDay,
        SessionsPerHour, PhotosPerHour, GifsPerHour, VideosPerHour, SharesPerHour, EmailsPerHour, TextsPerHour,
        SessionsPerDeviceDay, SessionsPerDeviceHour, TallyCount
    };
    enum class Kind { Photo, Gif, Video, Email, Text };

    void tallySession(Kind kind, const std::optional<std::time_t>& time, const QString& deviceId);
    void tallyShare(Kind kind, const std::optional<std::time_t>& time);
    QString counts(const QString& key, bool hourly) const;

    ReportProgress& m_progress;
    ClockFn m_now;
    std::array<TallyMap, TallyCount> m_tallies;
    QHash<QString, QString> m_deviceNames; // id -> name
};
