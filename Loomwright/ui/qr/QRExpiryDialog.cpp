/*
 * Lets the user set an expiry moment by date and time fields or by presets counted from now.
 * Show() puts a time in seconds since the epoch into the fields as local time, and accept() turns
 * the fields back into seconds. Presets change m_expiryTime at once but manual edits reach it only
 * in accept(), so callers should read it after OK.
 */
#include "ui/qr/QRExpiryDialog.h"

#include "qr/ExpiryText.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

CQRExpiryDialog::CQRExpiryDialog(QWidget* parent, qint64 expiryTime)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Admin QR Code Expiry Date/Time"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("1176"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("1155"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Date:"), m_date);
    form->addRow(QStringLiteral("Time:"), m_time);

    auto* presets = new QHBoxLayout;
    const struct {
        const char* id;
        const char* text;
        // Offsets in seconds: 86400 is 24 hours and 604800 is seven times that. They add elapsed
        // time, so across a daylight saving change the clock time shown can differ from the
        // present one.
        qint64 seconds;
    } kPresets[] = {{"1016", "Now + 1 day", 86400}, {"1017", "Now + 2 days", 172800}, {"1018", "Now + 1 week", 604800}};
    for (const auto& preset : kPresets) {
        auto* button = new QPushButton(QString::fromLatin1(preset.text), this);
        button->setObjectName(QString::fromLatin1(preset.id));
        button->setAutoDefault(false);
        // Copied so that the lambda holds its own value; the preset table is gone once the
        // constructor returns, long before a click.
        const qint64 seconds = preset.seconds;
        connect(button, &QPushButton::clicked, this,
                [this, seconds] { Show(QDateTime::currentSecsSinceEpoch() + seconds); });
        presets->addWidget(button);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // accept() is virtual, so naming the QDialog slot still runs the override below, which reads
    // the fields.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(presets);
    layout->addWidget(buttons);
    // Comes after both editors exist, because Show() writes to them.
    Show(expiryTime);
}

void CQRExpiryDialog::Show(qint64 time)
{
    m_expiryTime = time;
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    m_date->setDate(local.date());
    m_time->setTime(local.time());
}

void CQRExpiryDialog::accept()
{
    // QDateTime built from a date and a time means local time, the counterpart of the conversion
    // in Show(), so an untouched time normally comes back unchanged.
    m_expiryTime = QDateTime(m_date->date(), m_time->time()).toSecsSinceEpoch();
    if (m_expiryTime < QDateTime::currentSecsSinceEpoch()) {
        UserPrompts::message(this, QMessageBox::Warning, kEditorDisplayName,
                             QStringLiteral("WARNING: expiry time is less than the current time: ")
                                 + LongDateTimeText(m_expiryTime),
                             QMessageBox::Yes | QMessageBox::No);
    }
    QDialog::accept();
}
