#pragma once

// Outside readers of the editor's QR codes: zbarimg decodes the image as a phone's scanner would, and
// qr_payload.py deciphers and checks the text as the tablet would.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace QrPeers {

/** The text zbarimg reads from an image file; empty when it finds no code. */
inline QString DecodeImage(const QString& path)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

/** The base address and "name=value:type" of each payload member in order; one "error: ..." line on failure. */
inline QStringList ReadPayload(const QString& text, const QString& password = {})
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(QUILLON_SOURCE_DIR "/tests/Loomwright/qr_payload.py"), QStringLiteral(QUILLON_SECRET_KEY),
                  QStringLiteral(QUILLON_SECRET_NONCE), QString::number(QUILLON_SECRET_COUNTER), text, password});
    if (!python.waitForFinished(60000))
        return {QStringLiteral("error: python did not finish")};
    const QString output = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
    if (python.exitCode() != 0)
        return {QStringLiteral("error: ") + output};
    return output.split(u'\n');
}

} // namespace QrPeers
