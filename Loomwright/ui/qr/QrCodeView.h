#pragma once

#include <QImage>
#include <QWidget>

/** Shows a QR code image scaled into the largest square that fits, centred. */
class QrCodeView : public QWidget
{
    Q_OBJECT

public:
    explicit QrCodeView(QWidget* parent = nullptr);

    /** A null image shows nothing. */
    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
