#pragma once

#include <QDialog>
#include <QImage>

/** Shows the tablet's last screenshot, scaled to the window with its aspect ratio kept. */
class CScreenshotDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CScreenshotDialog(QWidget* parent = nullptr);

    /** Holds the new screenshot in place of the last one and shows it. */
    void OnScreenshotReady(const QImage& image);
    const QImage& screenshot() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
