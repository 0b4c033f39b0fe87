#pragma once

#include <QHash>
#include <QList>
#include <QString>

/**
 * The placeholder values of one expansion: token as written in templates -> its text.
 * Keys are tried in the order they were first inserted.
 *
 * insert() is for the operator's own values (settings, event info): their text may hold
 * tokens that the second pass of ExpandTokens fills in. insertLiteral() is for outside input
 * (tablet names, ids, paths, message texts, recipients): the text arrives as it is, never
 * read as tokens or brace functions. Keys begin with '{' or '%', as every token of the
 * language does; that is what keeps literal text from matching a key.
 */
class TokenMap
{
public:
    void insert(const QString& key, const QString& value);
    void insertLiteral(const QString& key, const QString& value);

    bool contains(const QString& key) const;
    /** The value as it was given; empty when the key is absent. */
    QString value(const QString& key) const;
    qsizetype size() const { return m_entries.size(); }

    struct Entry {
        QString key;
        QString replacement; // as put into the text; literal values are guarded
    };
    const QList<Entry>& entries() const { return m_entries; }

private:
    void set(const QString& key, const QString& replacement);

    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};
