#pragma once

class CColorBar;
class CWrapLabel;
class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;

/**
 * The controls of the main window, each named by its control id and placed at its fixed
 * place: the window keeps its size whatever the tablet sends.
 */
struct CMainWindowControls
{
    /** Creates the controls in window and gives the window its fixed size. */
    void build(QDialog* window);

    QPushButton* screenshot = nullptr;      // 1011
    QComboBox* refreshInterval = nullptr;   // 1027
    QPushButton* login = nullptr;           // 1013
    QPushButton* sync = nullptr;            // 1014
    QComboBox* actions = nullptr;           // 1012
    QPushButton* send = nullptr;            // 1010
    CWrapLabel* statusText = nullptr;       // 1000
    CWrapLabel* tabletText = nullptr;       // 1002
    CWrapLabel* batteryText = nullptr;      // 1003
    CColorBar* batteryBar = nullptr;        // 1008
    CWrapLabel* storageText = nullptr;      // 1005
    CColorBar* storageBar = nullptr;        // 1006
    CWrapLabel* cameraText = nullptr;       // 1001
    QCheckBox* enableCamera = nullptr;      // 1022
    QPushButton* test = nullptr;            // 1025
    QPushButton* close = nullptr;           // 2
};
