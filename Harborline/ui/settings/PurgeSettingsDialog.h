#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

/** The purge settings the File Purge Settings dialog edits. */
struct PurgeSettingsValues
{
    bool purgeFiles = false;
    int purgeAgeInHours = 24;
    QString purgeBaseDir;

    bool operator==(const PurgeSettingsValues&) const = default;
};

/**
 * "File Purge Settings": purging on or off, the age in hours (1 to 1000) and the base folder
 * template. With purging on, OK refuses a base folder that may not be purged (empty, not a full
 * path, the root, the home or documents folder itself), saying why.
 */
class CPurgeSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinAge = 1;
    static constexpr int kMaxAge = 1000;
    static inline const QString kDefaultBaseDir = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads");

    explicit CPurgeSettingsDialog(const PurgeSettingsValues& values, QWidget* parent = nullptr);

    PurgeSettingsValues values() const { return m_values; }

    void accept() override;

private:
    PurgeSettingsValues m_values;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_age = nullptr;
    QLineEdit* m_baseDir = nullptr;
};
