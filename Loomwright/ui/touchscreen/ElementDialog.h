#pragma once

#include "ui/touchscreen/ElementFields.h"

#include "model/GRect.h"

#include <QDialog>

class QFormLayout;
class QVBoxLayout;

/**
 * What the keyboard key, checkbox, radio button and text input dialogs share: the rectangle fields,
 * the two centring buttons (1016, 1017), OK and Cancel, and with a help fragment Help (1060, F1)
 * opening the editor's help page there. A dialog reads all of its fields with ReadFields and shows them with ShowFields.
 */
class CElementDialog : public QDialog
{
    Q_OBJECT

public:
    CGRect rect;
    /** When not empty, replaces the caption when the dialog opens. */
    QString captionOverride;

protected:
    CElementDialog(QWidget* parent, const QString& caption, const QString& helpFragment);

    /** Lays out the fields the subclass added to form(), then the rectangle, the buttons. Call once. */
    void Finish();
    QFormLayout* form() const { return m_form; }

    virtual bool ReadFields() = 0;
    virtual void ShowFields() = 0;

    bool ReadRect() { return m_rectFields.Read(rect); }
    void ShowRect() { m_rectFields.Show(rect); }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenHelp();
    void OnCenter(bool horizontally);

    QString m_helpFragment;
    QVBoxLayout* m_layout = nullptr;
    QFormLayout* m_form = nullptr;
    CRectFields m_rectFields;
    bool m_shown = false;
};
