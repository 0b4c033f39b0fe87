#pragma once

#include <QDialog>
#include <QImage>

/**
 * The tablet's last screenshot, drawn from the top left corner as large as the window allows
 * with its aspect ratio kept. Closing the window only hides it; the next screenshot shows it.
 */
class CScreenshotDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CScreenshotDialog(QWidget* parent = nullptr);

    const QImage& screenshot() const { return m_image; }
    /** Where a picture of this size is drawn in a client area of this size. */
    static QRect drawnRect(const QSize& picture, const QSize& area);

public slots:
    /** Holds the new screenshot in place of the last one, names its time in the caption and shows it. */
    void OnScreenshotReady(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
