#pragma once

#include <QDialog>

/** The editor's main window. */
class CLoomwrightDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLoomwrightDlg(QWidget* parent = nullptr);
};
