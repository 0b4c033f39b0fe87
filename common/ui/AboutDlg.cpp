/*
 * Builds the About box entirely in its constructor: two text labels, an optional icon and an OK
 * button, laid out and then fixed at their natural size. The texts come from two static functions
 * that fill a pattern and need no dialog. The labels take their object names from the given info,
 * so they can be looked up by control id.
 */
#include "AboutDlg.h"

#include "app/BuildDate.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const AboutInfo& info, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About ") + info.displayName);

    auto* version = new QLabel(versionLine(info), this);
    version->setObjectName(info.versionControlId);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* notice = new QLabel(noticeLine(), this);
    notice->setObjectName(info.noticeControlId);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Without an icon the labels go straight into the outer layout; with one they form a column to
    // its right.
    if (info.icon.isNull()) {
        layout->addWidget(version);
        layout->addWidget(notice);
    } else {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(info.icon);
        auto* texts = new QVBoxLayout;
        texts->addWidget(version);
        texts->addWidget(notice);
        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addLayout(texts);
        layout->addLayout(row);
    }
    layout->addWidget(buttons);
    // This comes last because the size hint has to take in all the widgets added above.
    setFixedSize(sizeHint());
}

QString CAboutDlg::versionLine(const AboutInfo& info)
{
    QString text = QStringLiteral("{title}, Version {version}\nBuild date: {date}");
    text.replace(QStringLiteral("{title}"), info.displayName);
    text.replace(QStringLiteral("{version}"), info.versionText);
    text.replace(QStringLiteral("{date}"), GetBuildDate());
    return text;
}

QString CAboutDlg::noticeLine()
{
    return QStringLiteral("Copyright \u00a9 {year} Quillon Systems. All rights reserved.")
        .replace(QStringLiteral("{year}"), GetBuildYear());
}
