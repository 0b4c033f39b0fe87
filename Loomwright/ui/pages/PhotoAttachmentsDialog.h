#pragma once

#include "pages/ShareTargets.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

/**
 * The attachments of a photo or slideshow email: the print layout, the individual photos and
 * the slideshow GIF or MP4 with its preview, each with its maximum size. Edits all eleven
 * attachment values; Values() holds them after OK.
 */
class CPhotoAttachmentsDialog : public QDialog
{
    Q_OBJECT

public:
    CPhotoAttachmentsDialog(QWidget* parent, bool slideshow);

    void SetValues(const AttachmentValues& values);
    const AttachmentValues& Values() const { return m_values; }

    void accept() override;

private:
    void CreateControls();
    AttachmentValues ShownChoices() const;
    void ApplyRule();

    AttachmentValues m_values{0, 500, 500, 0, 500, 500, 0, 0, 0, 500, 500};
    QCheckBox* m_attachSlideshow = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_position = nullptr;
    QLineEdit* m_previewWidth = nullptr;
    QLineEdit* m_previewHeight = nullptr;
    QCheckBox* m_attachLayout = nullptr;
    QCheckBox* m_attachPhotos = nullptr;
    QLineEdit* m_layoutWidth = nullptr;
    QLineEdit* m_layoutHeight = nullptr;
    QLineEdit* m_photoWidth = nullptr;
    QLineEdit* m_photoHeight = nullptr;
};
