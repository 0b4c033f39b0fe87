/*
 * Supplies the frame that the touchscreen element dialogs are built on: a form for the subclass,
 * the rectangle fields below it and a row of buttons. A subclass adds its rows to form() and then
 * calls Finish(). The caller sets the public values before exec(), and the first show event copies
 * them into the controls through ShowFields().
 */
#include "ui/touchscreen/ElementDialog.h"

#include "ui/OnlineHelp.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

CElementDialog::CElementDialog(QWidget* parent, const QString& caption, const QString& helpFragment)
    : QDialog(parent)
    , m_helpFragment(helpFragment)
    , m_layout(new QVBoxLayout(this))
    , m_form(new QFormLayout)
{
    setWindowTitle(caption);
    m_layout->addLayout(m_form);
}

void CElementDialog::Finish()
{
    auto* rectForm = new QFormLayout;
    m_rectFields.AddTo(rectForm, this);
    m_layout->addLayout(rectForm);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* horizontal = buttons->addButton(QStringLiteral("Center horizontally"), QDialogButtonBox::ActionRole);
    QPushButton* vertical = buttons->addButton(QStringLiteral("Center vertically"), QDialogButtonBox::ActionRole);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    horizontal->setObjectName(QStringLiteral("1016"));
    vertical->setObjectName(QStringLiteral("1017"));
    ok->setObjectName(QStringLiteral("1"));
    cancel->setObjectName(QStringLiteral("2"));
    // Push buttons in a dialog are auto-default, so without this Enter would press a centring
    // button that has the focus instead of OK.
    for (QPushButton* button : {horizontal, vertical})
        button->setAutoDefault(false);
    ok->setDefault(true);
    connect(horizontal, &QPushButton::clicked, this, [this] { OnCenter(true); });
    connect(vertical, &QPushButton::clicked, this, [this] { OnCenter(false); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (!m_helpFragment.isEmpty()) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        help->setObjectName(QStringLiteral("1060"));
        help->setAutoDefault(false);
        connect(help, &QPushButton::clicked, this, &CElementDialog::OpenHelp);
    }
    m_layout->addWidget(buttons);
}

void CElementDialog::showEvent(QShowEvent* event)
{
    // A window can get further show events, so the flag keeps a later one from overwriting what
    // the user has typed.
    if (!m_shown) {
        m_shown = true;
        if (!captionOverride.isEmpty())
            setWindowTitle(captionOverride);
        ShowFields();
    }
    QDialog::showEvent(event);
}

void CElementDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && !m_helpFragment.isEmpty()) {
        OpenHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CElementDialog::OpenHelp()
{
    OpenOnlineHelp(QStringLiteral("touchscreen_editor.htm#") + m_helpFragment);
}

void CElementDialog::OnCenter(bool horizontally)
{
    // All fields are read first, because ShowFields() below rewrites them all and would otherwise
    // drop unsaved typing. An invalid field stops the centring.
    if (!ReadFields())
        return;
    // The rectangle is in percent of the screen, so a width of 25 gives x = (100 - 25) / 2 = 37.5.
    if (horizontally)
        rect.x = (100 - rect.w) / 2;
    else
        rect.y = (100 - rect.h) / 2;
    ShowFields();
}
