/*
 * Keeps each registry key in a .reg file of its own below the user's configuration folder, using
 * QSettings with a custom format. regFormat() plugs the parser and the serializer into QSettings,
 * which holds the values in memory and merges and saves them. The typed getters answer only when
 * the stored type matches, and the setters all go through setValue(), whose changes are sure to be
 * written only by sync(), the destructor or update(). update() is the way to read, change and
 * write as one step among several processes. The reporter is shared by all keys and guarded by a
 * mutex.
 */
#include "RegistryKey.h"

#include "RegistryFileFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::mutex g_reporterMutex;
std::function<void(const QString&)> g_reporter;

void report(const QString& line)
{
    // Works on a copy so that the call happens outside the lock; a reporter that calls
    // setReporter() would otherwise block on the mutex.
    std::function<void(const QString&)> reporter;
    {
        std::lock_guard lock(g_reporterMutex);
        reporter = g_reporter;
    }
    if (reporter)
        reporter(line);
    else
        qWarning("%s", qUtf8Printable(line));
}

// A file that cannot be read is moved aside whole, never written over: the key starts empty.
void setAside(const QString& path)
{
    const QString stem =
        path + QStringLiteral(".bad-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    // A second file set aside within the same second gets "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QStringLiteral("-%1").arg(n);
    if (QFile::rename(path, aside))
        report(QStringLiteral("Settings file %1 could not be read; it was kept as %2").arg(path, aside));
    else
        report(QStringLiteral("Settings file %1 could not be read").arg(path));
}

bool readRegFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const std::optional<QMap<QString, QVariant>> values = RegistryFileFormat::parse(device.readAll());
    if (values) {
        map = *values;
        return true;
    }
    map.clear();
    if (const auto* file = qobject_cast<QFile*>(&device))
        setAside(file->fileName());
    // Reports success even for an unreadable file: QSettings then goes on with an empty map, where
    // false would leave it with a format error and make sync() fail.
    return true;
}

bool writeRegFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    const QByteArray text = RegistryFileFormat::serialize(map);
    return device.write(text) == text.size();
}

QSettings::Format regFormat()
{
    // Each registerFormat() call takes another of the few custom formats Qt has, so the static
    // registers it once for the whole process.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("reg"), readRegFile, writeRegFile, Qt::CaseSensitive);
    return format;
}

QString configRoot()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg)
        + QStringLiteral("/QuillonSystems");
}

// Creates the file with owner-only access before the settings store first writes it;
// later atomic saves keep the mode of the file they replace.
void ensurePrivateFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    const QString dir = QFileInfo(path).absolutePath();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // O_EXCL leaves a file alone that another process created since the check above; the failed
    // open then needs no handling.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

// m_settings is opened with m_filePath, so the class must declare m_filePath first; members are
// initialized in order of declaration, not of this list.
RegistryKey::RegistryKey(const QString& keyPath)
    : m_keyPath(keyPath)
    , m_filePath(filePathFor(keyPath))
    , m_settings(std::make_unique<QSettings>(m_filePath, regFormat()))
{
}

RegistryKey::~RegistryKey()
{
    sync();
}

QString RegistryKey::filePathFor(const QString& keyPath)
{
    // SOFTWARE\QuillonSystems\A\B, QuillonSystems/A/B and A\B all lead to A/B.reg in the program
    // folder. "SOFTWARE" matches in any case, "QuillonSystems" only as written.
    QStringList parts = QString(keyPath).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QStringLiteral("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (!parts.isEmpty() && parts.first() == QStringLiteral("QuillonSystems"))
        parts.removeFirst();
    QStringList safeParts;
    for (const QString& part : parts) {
        // Dropping the dot parts keeps the path from climbing out of the configuration folder.
        if (part != QStringLiteral(".") && part != QStringLiteral(".."))
            safeParts.append(part);
    }
    if (safeParts.isEmpty())
        safeParts.append(QStringLiteral("default"));
    return configRoot() + u'/' + safeParts.join(u'/') + QStringLiteral(".reg");
}

void RegistryKey::setReporter(std::function<void(const QString& line)> reporter)
{
    std::lock_guard lock(g_reporterMutex);
    g_reporter = std::move(reporter);
}

bool RegistryKey::exists() const
{
    // Looks at the file, not at its values: it turns true once the first changed value has created
    // the file, even before a sync().
    return QFileInfo::exists(m_filePath);
}

RegistryKey::Type RegistryKey::type(const QString& name) const
{
    // A missing value and a RawValue both give Type::None, so valueNames() can list a name that no
    // getter returns.
    switch (m_settings->value(name).typeId()) {
    case QMetaType::QString:
        return Type::String;
    case QMetaType::UInt:
        return Type::Dword;
    case QMetaType::ULongLong:
        return Type::Qword;
    case QMetaType::QByteArray:
        return Type::Binary;
    default:
        return Type::None;
    }
}

QStringList RegistryKey::valueNames() const
{
    QStringList names = m_settings->allKeys();
    names.removeAll(QString::fromUtf16(RegistryFileFormat::kSectionEntry));
    return names;
}

std::optional<QString> RegistryKey::stringValue(const QString& name) const
{
    if (type(name) != Type::String)
        return std::nullopt;
    QString text = m_settings->value(name).toString();
    // A text that reaches the limit is treated as absent, though type() still calls it a string.
    if (text.size() >= kStringBufferChars)
        return std::nullopt;
    return text;
}

std::optional<quint32> RegistryKey::dwordValue(const QString& name) const
{
    if (type(name) != Type::Dword)
        return std::nullopt;
    return m_settings->value(name).toUInt();
}

std::optional<quint64> RegistryKey::qwordValue(const QString& name) const
{
    if (type(name) != Type::Qword)
        return std::nullopt;
    return m_settings->value(name).toULongLong();
}

std::optional<QByteArray> RegistryKey::binaryValue(const QString& name) const
{
    if (type(name) != Type::Binary)
        return std::nullopt;
    return m_settings->value(name).toByteArray();
}

void RegistryKey::setString(const QString& name, const QString& value)
{
    setValue(name, QVariant(value));
}

void RegistryKey::setDword(const QString& name, quint32 value)
{
    // fromValue() keeps the exact type, which decides both how the value is written and which
    // getter accepts it.
    setValue(name, QVariant::fromValue(value));
}

void RegistryKey::setQword(const QString& name, quint64 value)
{
    setValue(name, QVariant::fromValue(value));
}

void RegistryKey::setBinary(const QString& name, const QByteArray& value)
{
    setValue(name, QVariant(value));
}

void RegistryKey::remove(const QString& name)
{
    m_settings->remove(name);
}

void RegistryKey::setValue(const QString& name, const QVariant& value)
{
    const QVariant current = m_settings->value(name);
    // The types are compared as well because QVariant finds a quint32 5 equal to a quint64 5, and
    // a change of type alone must be stored.
    if (current.typeId() == value.typeId() && current == value)
        return;
    ensurePrivateFile(m_filePath);
    const QString section = QString::fromUtf16(RegistryFileFormat::kSectionEntry);
    const QString header = QStringLiteral("HKEY_CURRENT_USER\\") + m_keyPath;
    // The key path is put back whenever it is missing or different, for example after a damaged
    // file was set aside and the map began empty.
    if (m_settings->value(section).toString() != header)
        m_settings->setValue(section, header);
    m_settings->setValue(name, value);
}

bool RegistryKey::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool RegistryKey::update(const std::function<void(RegistryKey&)>& edit)
{
    // Also creates the folder, without which the lock file could not be opened.
    ensurePrivateFile(m_filePath);
    // A blocking advisory lock queues updaters of every program at once, with no polling back-off.
    const QByteArray lockPath = QFile::encodeName(m_filePath + QStringLiteral(".update-lock"));
    // The lock has a file of its own because saving replaces the settings file, and a lock on the
    // replaced one would no longer hold others off. O_CLOEXEC keeps started programs from
    // inheriting the lock.
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Closing the descriptor releases the lock on every way out, after the last sync() has run.
    const auto unlock = qScopeGuard([fd] { ::close(fd); });
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    // Loads what other processes saved before the lock was granted; without it the edit would work
    // on old values. When this fails the edit does not run.
    if (!sync())
        return false;
    // The edit must not call update() for the same key: that would open the lock file again and
    // wait forever for the lock held here.
    edit(*this);
    return sync();
}
