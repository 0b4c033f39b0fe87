#pragma once

#include "props/PropEditor.h"

#include <QDialog>
#include <QImage>

class CPhotoboothSettings;
class QListWidget;
class QPushButton;
class QSlider;

/**
 * "Virtual Prop Size/Position Editor": the prop files of a profile's folder on a sample portrait.
 * The two sliders size and place the selected prop relative to the face; the list shows the names
 * the files take on Save, which renames them (and nothing else). Cancel asks before dropping changes.
 *
 * Each control's objectName is its control id.
 */
class CPropEditorDialog : public QDialog
{
    Q_OBJECT

public:
    /** props folder: the folder of the profile's settings.xml. */
    CPropEditorDialog(QWidget* parent, const QString& propsFolder);

    /** Runs the editor on the folder of the settings' file; the settings themselves are not touched. */
    static void EditProps(QWidget* parent, const CPhotoboothSettings& settings);

    CPropEditor& Editor() { return m_editor; }
    /** The preview as last composed. */
    const QImage& preview() const { return m_preview; }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutPropWindow();
    QRect PreviewArea() const;
    void OnSelchangePropList();
    void DrawPropPreview();
    void OnSave();

    CPropEditor m_editor;
    QImage m_portrait;
    QImage m_preview;
    QListWidget* m_list = nullptr;
    QSlider* m_height = nullptr;
    QSlider* m_size = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};
