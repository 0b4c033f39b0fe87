#pragma once

#include <QDialog>
#include <QPixmap>

/** What one program's About box shows and the control ids of its two texts. */
struct AboutInfo
{
    QString displayName;            // "Quillon Hub"
    QString versionText;            // HubVersionText() and the like
    QString versionControlId = QStringLiteral("1032");
    QString noticeControlId = QStringLiteral("1047");
    QPixmap icon = QPixmap();       // shown beside the texts when set
};

/**
 * The About box: caption "About " + display name, the line
 * "{title}, Version {version}\nBuild date: {date}" and a one-line notice with the build year.
 */
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(const AboutInfo& info, QWidget* parent = nullptr);

    /** The version line with its placeholders filled. */
    static QString versionLine(const AboutInfo& info);
    /** The notice with {year} filled. */
    static QString noticeLine();
};
