/*
 * Keeps the right button away from QListWidget, whose own handling serves the other buttons
 * unchanged.
 */
#include "ui/main/MyListBox.h"

#include <QMouseEvent>

CMyListBox::CMyListBox(QWidget* parent)
    : QListWidget(parent)
{
}

void CMyListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (QListWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void CMyListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
            // The release can land on another row than the press did, so the row is selected again
            // and the signal's row is the current one.
            setCurrentItem(item);
            emit rowContextMenuRequested(row(item), event->globalPosition().toPoint());
        }
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}
