#pragma once

#include <QDate>
#include <QString>

#include <ctime>
#include <optional>

/**
 * The local time of a session or share from its `date` ("%Y/%m/%d") and `time` ("%H:%M:%S")
 * texts, daylight saving as the system's time zone says. nullopt when a separator is missing or
 * too early (the month and day need two characters), a field is out of range (year from 1900,
 * month 1-12, day 1-31, hour 0-23, minute and second 0-59) or the time cannot be represented.
 * Each number is the leading integer of its part of the text.
 */
std::optional<std::time_t> SessionTime(const QString& date, const QString& time);

/** "%Y/%m/%d" of the local time. */
QString DayKey(std::time_t time);
/** "%Y/%m/%d\t%H" of the local time. */
QString HourKey(std::time_t time);
/** "%Y/%m/%d" of a calendar date. */
QString DayKey(const QDate& date);
