#pragma once

#include "ui/touchscreen/ElementDialog.h"

#include <QStringList>

class QComboBox;

/**
 * "Edit Touchscreen Action": another action for an area, and its rectangle. A named area keeps its
 * name: the list then holds only that name, disabled.
 */
class CEditTouchscreenActionDialog : public CElementDialog
{
    Q_OBJECT

public:
    CEditTouchscreenActionDialog(QWidget* parent, const QStringList& choices, const QString& name);

    QString actionName;

    void accept() override;

protected:
    bool ReadFields() override;
    void ShowFields() override;

private:
    QComboBox* m_action = nullptr;
};
