#pragma once

#include <QUrl>
#include <QWizard>

/**
 * The property sheet in wizard mode: pages one after the other with Back, Next, Finish, Cancel
 * and Help. F1 and Help open the current page's help page, or else the help address, in the
 * default browser. DoModal ends with
 * kWizardFinish after Finish, else with QDialog::Rejected.
 */
class CMyWizardSheet : public QWizard
{
    Q_OBJECT

public:
    static constexpr int kWizardFinish = 12325;

    CMyWizardSheet(const QString& caption, QWidget* parent, const QUrl& helpAddress);

    QUrl helpAddress() const { return m_helpAddress; }

    /** Runs the wizard modally (ModalRun::exec). */
    int DoModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnHelp();

    QUrl m_helpAddress;
};
