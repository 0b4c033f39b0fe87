#pragma once

#include "gif/GifFrameComposer.h"
#include "gif/GifLayoutMode.h"
#include "model/PhotoboothSettings.h"

#include <QDialog>

#include <memory>

class FieldValidator;
class GifFrameListModel;
class GifPreviewWidget;
class QCheckBox;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

/**
 * "GIF Layout": the size and photo box of the burst or slideshow GIF, with a preview of every
 * frame the tablet makes from the images of the profile's screen folder, and their playback.
 * Works on its own copy of the settings; Settings() holds it after OK. The frames are drawn
 * one at a time, when shown.
 */
class CGifLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    CGifLayoutDialog(QWidget* parent, const CPhotoboothSettings& settings, GifLayoutMode mode);
    ~CGifLayoutDialog() override;

    const CPhotoboothSettings& Settings() const { return m_settings; }
    /** The frame shown now; null when none is. */
    QImage ShownFrame() const;

    void RefreshGifPreview();
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void LoadControls();
    bool ReadControls(FieldValidator& check);
    void ShowGifFrame(int index);
    void OnPlay();
    void OnTick();

    CPhotoboothSettings m_settings;
    GifLayoutMode m_mode;
    QString m_screenFolder;
    std::unique_ptr<GifFrameComposer> m_composer;
    GifFrameListModel* m_frames = nullptr;

    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_boxLeft = nullptr;
    QLineEdit* m_boxTop = nullptr;
    QLineEdit* m_boxWidth = nullptr;
    QLineEdit* m_boxHeight = nullptr;
    QCheckBox* m_cropToFit = nullptr;
    QListView* m_list = nullptr;
    GifPreviewWidget* m_preview = nullptr;
    QPushButton* m_play = nullptr;
    QTimer* m_timer = nullptr;
};
