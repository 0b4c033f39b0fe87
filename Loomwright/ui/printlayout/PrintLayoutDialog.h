#pragma once

#include "printlayout/PrintLayoutEditor.h"

#include <QDialog>

#include <functional>

struct EditorRegistryValues;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Print Layout": the print layout editor of one profile. It shows the print page as it will be
 * printed, with the photo slots, images, captions and QR placeholders placed on it, and edits them
 * with the mouse, the context menu, the item dialogs and the buttons beside the page, with undo
 * and redo. It works on a copy of the settings; Settings() holds the result after Save (OK).
 * Pictures imported or deleted change the images folder at once, whatever the outcome.
 *
 * Each control's objectName is its control id.
 */
class CPrintLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    CPrintLayoutDialog(QWidget* parent, const CPhotoboothSettings& settings);

    /**
     * Runs the editor on a copy of settings and takes the copy back when it ends with Save. The new
     * QR codes' text (qrCaption) and the corner position of the photo dialog (TopLeftPhotoPos) come
     * from the editor's values; an edited QR code's text goes back to them.
     */
    static bool EditPrintLayout(QWidget* parent, CPhotoboothSettings& settings, EditorRegistryValues& values);

    const CPhotoboothSettings& Settings() const { return m_editor.settings(); }
    CPrintLayoutEditor& Editor() { return m_editor; }
    void SetTopLeftPhotoPos(bool on) { m_topLeftPhotoPos = on; }
    void SetQrCaption(const QString& text) { m_editor.setQrCaption(text); }
    QString QrCaption() const { return m_editor.qrCaption(); }

    /** Chooses a command of the context menu; the default shows the menu at the cursor. Tests answer it. */
    using MenuChooser = std::function<int(const QList<LayoutMenuEntry>& menu)>;
    void SetMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }

    /** Opens the context menu for a window point, as a right click there does. */
    void OpenContextMenu(QPoint point);
    /** Runs one command of the context menu (PrintLayoutCommand ids). */
    void RunCommand(int command);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using ImageKind = CPrintLayoutEditor::ImageKind;

    void CreateControls();
    void LayoutPrintLayoutWindow();
    void ShowPageFields();
    bool ReadPageSize(int& width, int& height);
    void PaintPageColour();
    void Redraw();
    void ApplyCursor();
    void FollowRestore(const std::optional<CPrintLayoutEditor::Restored>& restored);

    void OnSave();
    void OnUpdatePageSize();
    void OnPageColour();
    void OnImport(ImageKind kind);
    void OnDelete(ImageKind kind);
    void OnEditPhoto();
    void OnEditCaption();
    void OnEditQRCode();
    void OnAddLogo(int entry);
    void OnHelp();

    CPrintLayoutEditor m_editor;
    bool m_topLeftPhotoPos = true;
    MenuChooser m_menuChooser;

    QWidget* m_column = nullptr;
    QLineEdit* m_pageWidth = nullptr;
    QLineEdit* m_pageHeight = nullptr;
    QPushButton* m_updatePageSize = nullptr;
    QPushButton* m_aspectRatio = nullptr;
    QLabel* m_colourSample = nullptr;
    QCheckBox* m_doubleStrip = nullptr;
    QCheckBox* m_showEffects = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    QPushButton* m_importBackground = nullptr;
    QPushButton* m_importOverlay = nullptr;
    QPushButton* m_importLogo = nullptr;
};
