/*
 * Switches between settings pages while making sure a page is stored before it is left. Every
 * switch, by a click or by SetActivePage, arrives in OnTabChanged, which stores the old page, then
 * moves m_current and loads the new one. m_current is therefore the page that was last loaded, and
 * it can differ from the tab widget's index for the moment a switch is being decided.
 */
#include "ui/sheet/MyPropertySheet.h"

#include "ui/UserPrompts.h"
#include "ui/sheet/SettingsPage.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CMyPropertySheet::CMyPropertySheet(const QString& caption, QWidget* parent, const QUrl& helpAddress)
    : QDialog(parent)
    , m_helpAddress(helpAddress)
{
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("12320"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &CMyPropertySheet::OnTabChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("9"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CMyPropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMyPropertySheet::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CMyPropertySheet::OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CMyPropertySheet::AddPage(SettingsPage* page)
{
    // Must come before addTab: the first tab emits currentChanged(0) at once, and OnTabChanged
    // then looks page 0 up in this list. With m_current still -1 there is no old page to store.
    m_pages.append(page);
    // The first tab added becomes current through OnTabChanged, which loads it.
    m_tabs->addTab(page, page->caption());
}

SettingsPage* CMyPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

bool CMyPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    m_tabs->setCurrentIndex(index);
    // A refusal moves the tab back during the call above. Going from page 1 to page 2 with page 1
    // refusing leaves m_current at 1, so the result is false. Asking for the current page gives
    // true without storing it.
    return m_current == index;
}

void CMyPropertySheet::OnTabChanged(int index)
{
    if (m_reverting || index == m_current)
        return;
    // The tab widget has already switched when this runs, so a refusal has to switch it back;
    // m_reverting makes the nested signal do nothing.
    if (SettingsPage* left = GetPage(m_current); left && !storePage(*left, this)) {
        m_reverting = true;
        m_tabs->setCurrentIndex(m_current);
        m_reverting = false;
        return;
    }
    m_current = index;
    if (SettingsPage* page = GetPage(index))
        page->showControls();
}

void CMyPropertySheet::accept()
{
    // The other visited pages were stored when they were left, so only the current one remains.
    // Cancel does not pass here and does not undo those earlier stores.
    if (SettingsPage* page = GetPage(m_current); page && !storePage(*page, this))
        return;
    QDialog::accept();
}

void CMyPropertySheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMyPropertySheet::OnHelp()
{
    UserPrompts::openUrl(m_helpAddress);
}
