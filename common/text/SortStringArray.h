#pragma once

#include <QStringList>

/**
 * A string list that sorts itself ascending ignoring letter case (A-Z taken as a-z, then
 * UTF-16 order). The sort is stable: entries equal ignoring case keep their order.
 */
class CSortStringArray : public QStringList
{
public:
    using QStringList::QStringList;

    void Sort();

    /** The order Sort() uses. */
    static bool LessIgnoringCase(const QString& a, const QString& b);
};
