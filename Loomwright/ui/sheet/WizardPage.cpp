/*
 * Connects the wizard's page hooks to the data exchange: entering a page loads its controls, and
 * going forward first stores them.
 */
#include "ui/sheet/WizardPage.h"

WizardPage::WizardPage(QWidget* parent)
    : QWizardPage(parent)
{
}

void WizardPage::initializePage()
{
    loadControls();
}

bool WizardPage::validatePage()
{
    // Goes through the virtual call, so a page that overrides OnWizardNext decides whether the
    // wizard moves on.
    return OnWizardNext() == 0;
}

int WizardPage::OnWizardNext()
{
    return storePage(*this, this) ? 0 : -1;
}
