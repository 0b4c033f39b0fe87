#pragma once

#include <QObject>

class QSocketNotifier;

/**
 * Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the main thread, so that stopping the
 * program from a terminal or a service manager closes the window the normal way and its
 * settings are saved. One instance at a time.
 */
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested();

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};
