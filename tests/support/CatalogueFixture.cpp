/*
 * Turns fixture lines and short range strings into values that tests can compare with.
 */
#include "CatalogueFixture.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

std::vector<CatalogueFixtureRow> readCatalogueFixture(const QString& fixturePath)
{
    QFile file(TestEnvironment::fixture(fixturePath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<CatalogueFixtureRow> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        // Lines without exactly three fields, blank ones included, are skipped silently. A mask
        // that is not valid hex becomes 0.
        if (fields.size() == 3)
            rows.push_back({fields[0], fields[1], fields[2].toULongLong(nullptr, 16)});
    }
    return rows;
}

std::set<int> rowsOf(std::initializer_list<const char*> ranges)
{
    std::set<int> rows;
    for (const char* range : ranges) {
        // A single number splits into one part that is both first and last, so "98" gives just 98,
        // while "6-8" gives 6, 7 and 8.
        const QStringList ends = QString::fromLatin1(range).split(u'-');
        for (int row = ends.first().toInt(); row <= ends.last().toInt(); ++row)
            rows.insert(row);
    }
    return rows;
}
