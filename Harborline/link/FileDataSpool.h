#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class Md5;
class QTemporaryFile;

/**
 * Takes the Base64 characters of a file message's "data" as they arrive, decodes them
 * leniently (characters outside the alphabet and '=' skipped), digests the bytes with MD5 and
 * writes them to a temporary file in the spool folder, so that no file is ever held in memory.
 * The file is removed with the spool unless it was taken away with takeFile().
 */
class FileDataSpool
{
public:
    explicit FileDataSpool(const QString& spoolFolder);
    ~FileDataSpool();
    FileDataSpool(const FileDataSpool&) = delete;
    FileDataSpool& operator=(const FileDataSpool&) = delete;

    /** Forgets everything received so far ("data" given again). */
    void restart();
    void append(const char* chars, qsizetype length);

    /** Decodes what is left; false when the characters leave a single one over. */
    bool finish();

    bool decodeFailed() const { return m_decodeFailed; }
    /** False when the temporary file could not be created or fully written. */
    bool writeOk() const { return m_writeOk; }
    qint64 size() const { return m_size; }
    /** MD5 of the decoded bytes as 32 lower-case digits; valid after finish(). */
    QString md5Hex() const { return m_md5Hex; }
    /** Path of the temporary file holding the decoded bytes; it exists once finish() ran. */
    QString filePath() const;

    /** Closes the temporary file and leaves it to the caller, who moves or removes it. */
    QString takeFile();

private:
    void openFile();
    void decode(bool last);
    void write(const QByteArray& bytes);

    QString m_spoolFolder;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<Md5> m_md5;
    QByteArray m_pending; // alphabet characters not decoded yet
    qint64 m_size = 0;
    bool m_decodeFailed = false;
    bool m_writeOk = true;
    QString m_md5Hex;
};
