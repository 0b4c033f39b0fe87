#pragma once

#include "email/SimpleEmailPreview.h"
#include "model/PhotoboothSettings.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPlainTextEdit;

/**
 * "Email Settings" of the simple sharing mode: the subject and the ten texts and addresses of the simple
 * email, previewed in the web browser. Works on its own copy of the settings; after OK, Settings() holds
 * the edited subject and token values. Each control's objectName is its control id.
 */
class CEmailTemplateDialog : public QDialog
{
    Q_OBJECT

public:
    CEmailTemplateDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }
    /** The file the previews are written to. */
    QString PreviewPath() const { return m_preview.Path(); }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    QHash<QString, QString> FieldValues() const;
    void OnPreview();

    CPhotoboothSettings m_settings;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_mainText = nullptr;
    QHash<QString, QLineEdit*> m_lineFields; // token -> its edit, every field but the message text
    QString m_sampleImageUrl;
    EmailPreviewFile m_preview;
};
