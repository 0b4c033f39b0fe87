/*
 * Adds help and a distinct finish code to a wizard. The Help button and F1 both lead to OnHelp,
 * which prefers the current page's own help page over the sheet's address.
 */
#include "ui/sheet/MyWizardSheet.h"

#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/WizardPage.h"

#include <QKeyEvent>

CMyWizardSheet::CMyWizardSheet(const QString& caption, QWidget* parent, const QUrl& helpAddress)
    : QWizard(parent)
    , m_helpAddress(helpAddress)
{
    setWindowTitle(caption);
    setOption(QWizard::HaveHelpButton, true);
    connect(this, &QWizard::helpRequested, this, &CMyWizardSheet::OnHelp);
}

int CMyWizardSheet::DoModal()
{
    // An accepted run returns 12325 instead of QDialog::Accepted, so callers must compare with
    // kWizardFinish; every other result becomes Rejected.
    return ModalRun::exec(*this) == QDialog::Accepted ? kWizardFinish : QDialog::Rejected;
}

void CMyWizardSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QWizard::keyPressEvent(event);
}

void CMyWizardSheet::OnHelp()
{
    // A page that is no WizardPage, or one that names no help page, falls through to the sheet's
    // address.
    if (const auto* page = qobject_cast<const WizardPage*>(currentPage()); page && !page->helpPage().isEmpty()) {
        OpenOnlineHelp(page->helpPage());
        return;
    }
    UserPrompts::openUrl(m_helpAddress);
}
