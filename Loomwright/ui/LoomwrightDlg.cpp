/*
 * Gives the main window its title and a starting size of 640 by 480.
 */
#include "ui/LoomwrightDlg.h"

#include "ui/DisplayName.h"

CLoomwrightDlg::CLoomwrightDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(kEditorDisplayName);
    resize(640, 480);
}
