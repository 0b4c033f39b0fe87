/*
 * Starts a child program, waits until it announces its port and gathers what it prints. Reading
 * takes the bytes out of the process, so start() and output() both append to m_output to keep the
 * whole text.
 */
#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QFileInfo>

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start(const QString& program, const QStringList& arguments, int timeoutMs)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // Output may arrive in pieces, so the number is read only once its newline is there: in "PORT
    // 8025\n", at is 0 and end is 9, which leaves the four characters "8025".
    while (!deadline.hasExpired()) {
        m_output += m_process.readAll();
        const qsizetype at = m_output.indexOf("PORT ");
        const qsizetype end = at < 0 ? -1 : m_output.indexOf('\n', at);
        if (end > 0) {
            m_port = quint16(m_output.mid(at + 5, end - at - 5).trimmed().toUInt());
            return m_port != 0;
        }
        if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    m_output += m_process.readAll();
    return false;
}

void PeerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

QByteArray PeerProcess::output()
{
    m_output += m_process.readAll();
    return m_output;
}

QString SystemPython()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
}
