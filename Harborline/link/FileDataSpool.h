#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class Md5;
class QTemporaryFile;

/**
 * Takes the Base64 characters of a file message's "data" as they arrive, decodes them
 * leniently (characters outside the alphabet and '=' skipped), digests the bytes with MD5 and
 * writes them to a temporary file in the spool folder, so that no file is ever held in memory.
 * Digest and writing run on a helper thread of their own, a few chunks behind the decoding.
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

    /** Decodes what is left and completes the file; false when a single character is left over. */
    bool finish();

    /** False when the temporary file could not be created or fully written. */
    bool writeOk() const { return m_writeOk; }
    /** MD5 of the decoded bytes as 32 lower-case digits; valid after finish(). */
    QString md5Hex() const { return m_md5Hex; }

    /** Closes the temporary file (which exists once finish() ran) and leaves it to the caller. */
    QString takeFile();

private:
    static constexpr size_t kQueuedChunks = 8;

    void openFile();
    void decode(bool last);
    void queue(QByteArray bytes);
    void stopWriter();
    void writerLoop();

    QString m_spoolFolder;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<Md5> m_md5;
    QByteArray m_pending; // alphabet characters not decoded yet
    bool m_decodeFailed = false;
    bool m_writeOk = true;
    QString m_md5Hex;

    // Decoded chunks on their way to the digest and the file.
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_chunks;
    bool m_closing = false;
    bool m_writeFailed = false;
};
