#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

/** "Add Touchscreen Action": picks one of the actions that fit the screen, as "description (name)". */
class CAddTouchscreenActionDialog : public QDialog
{
    Q_OBJECT

public:
    CAddTouchscreenActionDialog(QWidget* parent, const QStringList& choices);

    /** The chosen entry after OK; empty when the list was empty. */
    QString chosen;

    void accept() override;

private:
    QListWidget* m_list = nullptr;
};
