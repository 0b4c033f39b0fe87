#pragma once

#include "touchscreen/ContextMenuModel.h"
#include "touchscreen/TouchscreenEditor.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

/**
 * "Touchscreen Settings": the touchscreen actions editor of one profile and orientation. It shows
 * the profile's screens one at a time with their touch areas, keyboard items and named areas, lets
 * the operator place them with the mouse, the context menu and the arrow keys, and writes them back
 * on Save. It works on a copy of the settings; Settings() holds the result after Save (OK).
 *
 * Each control's objectName is its control id. The arrow keys and Space are the editor's wherever
 * the focus is; the screen is checked every 3 s for changes made in another program.
 */
class CTouchscreenDialog : public QDialog
{
    Q_OBJECT

public:
    CTouchscreenDialog(QWidget* parent, const CPhotoboothSettings& settings);
    ~CTouchscreenDialog() override;

    /**
     * Runs the editor on a copy of settings and, when it ends with Save, takes the copy back.
     * imageEditorCommandLine is the operator's image editor ("%1" for the image), empty for none.
     */
    static bool EditTouchscreen(QWidget* parent, CPhotoboothSettings& settings, const QString& imageEditorCommandLine);

    const CPhotoboothSettings& Settings() const { return m_editor.settings(); }
    CTouchscreenEditor& Editor() { return m_editor; }
    void SetImageEditorCommandLine(const QString& commandLine) { m_imageEditorCommandLine = commandLine; }

    /** Chooses a command of a context menu; the default shows the menu at the cursor. Tests answer it. */
    using MenuChooser = std::function<int(const QList<MenuEntry>& menu)>;
    void SetMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }

    /** Runs one command of the menus and keys (TouchscreenCommand ids). */
    void RunCommand(int command);
    /** The 3 s check: opens the screen again when its files changed on disk. */
    void CheckForChangedFiles();
    /** Opens the context menu for a window point, as a right-click there does. */
    void OpenContextMenu(QPoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void LayoutTouchscreenWindow();
    void FillScreenList();
    void OnSelchangeScreenList();
    void SelectListEntry(const QString& name);
    void ApplyCursor();
    void Redraw();

    void OnSave();
    void OnHelp();
    void OnScreenFolder();
    void OnAddAction();
    void OnAddKeyboardItem(int command);
    void OnEdit();
    void OnEditKeyboardItem();
    void OnReplaceDefaultBackground();
    void OnEditInImageEditor();
    void OnAddSurveyScreen();

    CTouchscreenEditor m_editor;
    QString m_imageEditorCommandLine;
    MenuChooser m_menuChooser;
    QPoint m_clickPoint;

    QListWidget* m_screenList = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_selection = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_folder = nullptr;
    QCheckBox* m_showCaptions = nullptr;
    QCheckBox* m_showBackground = nullptr;
    QTimer* m_changeWatch = nullptr;
};
