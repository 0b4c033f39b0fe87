#pragma once

#include "ui/sheet/PageExchange.h"

#include <QWizardPage>

/**
 * A page of the wizard sheet with the pages' data exchange: its controls are loaded each time
 * the wizard comes to it, and Next or Finish go on only when OnWizardNext returns 0 (by default,
 * when the controls store).
 */
class WizardPage : public QWizardPage, public PageExchange
{
    Q_OBJECT

public:
    explicit WizardPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

    /** 0 to go on, -1 to stay on the page. */
    virtual int OnWizardNext();

    /** The page of the online help that F1 and the wizard's Help open on this page; empty for the wizard's own. */
    QString helpPage() const { return m_helpPage; }
    void setHelpPage(const QString& page) { m_helpPage = page; }

private:
    QString m_helpPage;
};
