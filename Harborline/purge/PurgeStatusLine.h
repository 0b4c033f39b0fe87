#pragma once

#include <QObject>
#include <QString>

/**
 * The main window's purge status line as the purge thread sees it: set() may be called from
 * any thread, and the window shows the text through a queued connection to changed().
 */
class PurgeStatusLine : public QObject
{
    Q_OBJECT

public:
    void set(const QString& text) { emit changed(text); }

signals:
    void changed(const QString& text);
};
