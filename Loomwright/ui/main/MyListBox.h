#pragma once

#include <QListWidget>

/**
 * The events list: a right-button press on a row selects it, and its release asks for the row's
 * context menu at the click's screen position. A click below the last row does neither.
 */
class CMyListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit CMyListBox(QWidget* parent = nullptr);

signals:
    void rowContextMenuRequested(int row, const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
