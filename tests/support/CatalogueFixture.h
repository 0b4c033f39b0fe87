#pragma once

#include <QString>

#include <initializer_list>
#include <set>
#include <vector>

/** One line of a catalogue fixture: the row's name or prefix, its description and its mask. */
struct CatalogueFixtureRow
{
    QString key;
    QString description;
    quint64 mask;
};

/** The rows of a tab-separated fixture of three columns (key, description, mask in hex), in order. */
std::vector<CatalogueFixtureRow> readCatalogueFixture(const QString& fixturePath);

/** Row numbers from 1, named singly ("98") or as ranges ("6-77"). */
std::set<int> rowsOf(std::initializer_list<const char*> ranges);
