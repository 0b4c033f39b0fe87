#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/**
 * A peer program of a test (a Python server) that prints "PORT <n>" once it listens.
 * The destructor ends it.
 */
class PeerProcess
{
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    /** Starts the program and waits for its port; false (with its output kept) when it does not listen. */
    bool start(const QString& program, const QStringList& arguments, int timeoutMs = 20000);
    void stop();

    quint16 port() const { return m_port; }
    /** What the peer printed so far. */
    QByteArray output();

private:
    QProcess m_process;
    QByteArray m_output;
    quint16 m_port = 0;
};

/** The system's Python, the one Debian's python3-* packages belong to. */
QString SystemPython();
