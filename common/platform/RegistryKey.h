#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

/**
 * One key of the current user's settings store, with typed values
 * (string, DWORD, QWORD, binary).
 *
 * A key path such as "SOFTWARE\QuillonSystems\QuillonHub\100" is kept in the file
 * "$XDG_CONFIG_HOME/QuillonSystems/QuillonHub/100.reg", written in registry export
 * syntax and created with mode 0600. Values are read from the file when the key
 * is opened; sync() writes changes and picks up what other programs wrote.
 * A value of another type than the one asked for reads as absent.
 *
 * Files exported by the registry editor (UTF-16LE) are read as well; keys are written in UTF-8.
 * A file that cannot be read is never written over: it is renamed to "<name>.reg.bad-<date>",
 * the reporter is told, and the key starts empty.
 */
class RegistryKey
{
public:
    enum class Type { None, String, Dword, Qword, Binary };

    /** Strings longer than this (in UTF-16 units, with the terminating zero) read as absent. */
    static constexpr int kStringBufferChars = 102400;

    explicit RegistryKey(const QString& keyPath);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    /** Where the store reports a file it set aside (the debug output until a program sets one). */
    static void setReporter(std::function<void(const QString& line)> reporter);

    /** The file that holds the key, for a key path below "SOFTWARE\". */
    static QString filePathFor(const QString& keyPath);

    QString keyPath() const { return m_keyPath; }
    QString filePath() const { return m_filePath; }

    /** True when the key's file exists. */
    bool exists() const;

    Type type(const QString& name) const;
    QStringList valueNames() const;

    std::optional<QString> stringValue(const QString& name) const;
    std::optional<quint32> dwordValue(const QString& name) const;
    std::optional<quint64> qwordValue(const QString& name) const;
    std::optional<QByteArray> binaryValue(const QString& name) const;

    void setString(const QString& name, const QString& value);
    void setDword(const QString& name, quint32 value);
    void setQword(const QString& name, quint64 value);
    void setBinary(const QString& name, const QByteArray& value);
    void remove(const QString& name);

    /** Writes pending changes and re-reads the file when another program changed it. */
    bool sync();

    /**
     * Runs a read-modify-write of the key as one step against other programs:
     * the file is locked, re-read, changed by edit and written before the lock is released.
     */
    bool update(const std::function<void(RegistryKey&)>& edit);

private:
    void setValue(const QString& name, const QVariant& value);

    QString m_keyPath;
    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
};
