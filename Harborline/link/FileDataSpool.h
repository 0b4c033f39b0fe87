#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class Md5;
class QTemporaryFile;

/**
 * Takes the Base64 characters of a file message's "data" as they arrive, decodes them
 * leniently (characters outside the alphabet and '=' skipped), digests the bytes with MD5 and
 * writes them to a temporary file in the spool folder, so that no file is ever held in memory.
 * Digest and writing each run on a helper thread of their own, a few chunks behind the decoding.
 * The file is removed with the spool unless release() was called after it was moved away.
 * It is locked (flock) for as long as the spool holds it, so that removeAbandoned() can tell
 * the files of a hub that ended mid-receive from those in use.
 */
class FileDataSpool
{
public:
    explicit FileDataSpool(const QString& spoolFolder);
    ~FileDataSpool();
    FileDataSpool(const FileDataSpool&) = delete;
    FileDataSpool& operator=(const FileDataSpool&) = delete;

    /** Removes every spool file in the folder that no spool holds locked. */
    static void removeAbandoned(const QString& spoolFolder);

    /** Forgets everything received so far ("data" given again). */
    void restart();
    void append(const char* chars, qsizetype length);

    /** Decodes what is left and completes the file; false when a single character is left over. */
    bool finish();

    /** False when the temporary file could not be created or fully written. */
    bool writeOk() const { return m_writeOk; }
    /** MD5 of the decoded bytes as 32 lower-case digits; valid after finish(). */
    QString md5Hex() const { return m_md5Hex; }

    /** The temporary file, which exists once finish() ran; it stays open until the spool ends. */
    QString fileName() const;
    /** The file was moved away or copied: the spool no longer removes it. */
    void release();

private:
    static constexpr size_t kQueuedChunks = 8;

    // One helper thread that takes the decoded chunks in order.
    struct Stage
    {
        std::thread thread;
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<QByteArray> chunks;
        bool closing = false;
    };

    void openFile();
    bool decodeClean(const char* chars, qsizetype count);
    void decode(bool last);
    void queueDecoded(bool last);
    void queue(QByteArray bytes);
    void stopWriter();
    static void startStage(Stage& stage, std::function<void(const QByteArray&)> take);
    static void push(Stage& stage, QByteArray chunk);
    static void stopStage(Stage& stage);

    QString m_spoolFolder;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<Md5> m_md5;
    QByteArray m_pending; // alphabet characters not decoded yet
    QByteArray m_decoded; // decoded bytes not queued yet
    bool m_decodeFailed = false;
    bool m_writeOk = true;
    QString m_md5Hex;

    // Decoded chunks on their way to the digest and to the file.
    Stage m_digest;
    Stage m_write;
    bool m_writeFailed = false; // set by the writing thread
};
