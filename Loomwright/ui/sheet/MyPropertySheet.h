#pragma once

#include <QDialog>
#include <QList>
#include <QUrl>

class QTabWidget;
class SettingsPage;

/**
 * A property sheet: pages on tabs with OK, Cancel and Help. A page is loaded each time it becomes
 * current and stored when it is left; a page that refuses its store stays current, and OK ends
 * the sheet only when the current page stores. F1 and Help open the help address in the default
 * browser. The owner adds the pages and runs the sheet (ModalRun::exec).
 *
 * Control ids as objectName: OK "1", Cancel "2", Help "9", the tabs "12320".
 */
class CMyPropertySheet : public QDialog
{
    Q_OBJECT

public:
    CMyPropertySheet(const QString& caption, QWidget* parent, const QUrl& helpAddress);

    QUrl helpAddress() const { return m_helpAddress; }

    /** Adds a page at the end; the sheet owns it. The first page added becomes current. */
    void AddPage(SettingsPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    SettingsPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_current; }
    /** Leaves the current page for the page at index; false when the current page refuses. */
    bool SetActivePage(int index);

    /** Stores the current page; the sheet ends with OK only when that succeeds. */
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTabChanged(int index);
    void OnHelp();

    QUrl m_helpAddress;
    QTabWidget* m_tabs = nullptr;
    QList<SettingsPage*> m_pages;
    int m_current = -1;
    bool m_reverting = false;
};
