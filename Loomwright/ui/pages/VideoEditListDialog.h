#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

/**
 * "Video Edit List": the clips the tablet cuts the captured video into, each with its times,
 * speeds and transforms, their total duration, and the export and import of the list. Works on
 * its own copy of the settings; Settings() holds it after OK. A right click on a clip offers to
 * edit, insert, move or delete it; a double click edits it.
 */
class CVideoEditListDialog : public QDialog
{
    Q_OBJECT

public:
    CVideoEditListDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }
    /** The clip menu's actions by name: edit, insertAbove, insertBelow, toTop, up, down, toBottom, delete. */
    QAction* MenuAction(const QString& name) const;

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Insert { Append, Above, Below };

    void CreateControls();
    void CreateMenu();
    void RefreshRows();
    int SelectedClip() const;
    void SelectClip(int index);
    void SizeColumns();
    void OnAdd();
    void OnEdit();
    void OnInsert(Insert where);
    void OnMove(int move);
    void OnDelete();
    void OnExport();
    void OnImport();

    CPhotoboothSettings m_settings;
    QTreeWidget* m_list = nullptr;
    QLabel* m_total = nullptr;
    QMenu* m_menu = nullptr;
};
