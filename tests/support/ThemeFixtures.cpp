/*
 * Writes small theme folders to disk, creating parent folders as files need them. Solid PNGs are
 * saved through QImage, while GIFs are put together byte by byte, because Qt reads that format but
 * does not write it. A failed ASSERT_TRUE leaves only the builder method it is in, so
 * WriteFixtureThemes carries on and still returns the full list of names.
 */
#include "ThemeFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// Every pixel code is preceded by a clear code, so the LZW table never grows past 3-bit codes.
QByteArray frameData(int pixels, int colourIndex)
{
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        // Codes are packed lowest bit first. Codes 4, 1, 4 give 4 + (1 << 3) + (4 << 6) = 0x10c,
        // so 0x0c is written and one bit waits for the next byte.
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    // With a minimum code size of 2, code 4 clears the table and 5 ends the data, which leaves 0
    // to 3 for colours.
    for (int i = 0; i < pixels; ++i) {
        put(4);
        put(colourIndex);
    }
    put(5);
    // The last bits rarely fill a byte; the unused high bits stay zero.
    if (count > 0)
        packed.append(char(bits & 0xff));
    QByteArray data(1, char(2));
    // A block's length must fit in one byte. A 60 x 40 frame packs into 1801 bytes: seven blocks
    // of 255 and one of 16.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    // A block of length zero ends the frame's data.
    data.append(char(0));
    return data;
}

QByteArray twoFrameGif(int width, int height)
{
    const auto le16 = [](int v) {
        QByteArray pair;
        pair.append(char(v & 0xff));
        pair.append(char((v >> 8) & 0xff));
        return pair;
    };
    // The explicit length keeps the zero bytes, at which a plain literal would stop. 0x80
    // announces a global table of two colours.
    QByteArray gif = "GIF89a" + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3);
    gif += QByteArray("\xff\x00\x00\x00\x00\xff", 6); // red, blue
    for (int frame = 0; frame < 2; ++frame) {
        // The delay is 0x000a, ten hundredths of a second per frame.
        gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
        gif += "," + le16(0) + le16(0) + le16(width) + le16(height) + QByteArray(1, char(0));
        // The frame number doubles as the colour index: 0 is red, 1 is blue.
        gif += frameData(width * height, frame);
    }
    return gif + ";";
}

} // namespace

ThemeBuilder::ThemeBuilder(const QString& root)
    : m_root(root)
{
    QDir().mkpath(m_root);
}

QString ThemeBuilder::path(const QString& relative) const
{
    return QDir(m_root).filePath(relative);
}

void ThemeBuilder::png(const QString& relative, QRgb colour, int width, int height) const
{
    // RGB32 ignores alpha, so colours such as 0x00ff00 come out opaque without a leading ff.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    makeFolder(relative);
    ASSERT_TRUE(image.save(path(relative), "PNG")) << relative.toStdString();
}

void ThemeBuilder::gif(const QString& relative, int width, int height) const
{
    write(relative, twoFrameGif(width, height));
}

void ThemeBuilder::write(const QString& relative, const QByteArray& bytes) const
{
    makeFolder(relative);
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(bytes);
}

void ThemeBuilder::makeFolder(const QString& relative) const
{
    QDir(m_root).mkpath(QFileInfo(path(relative)).path());
}

QStringList WriteFixtureThemes(const QString& themesFolder)
{
    const auto theme = [&](const char* name) { return ThemeBuilder(QDir(themesFolder).filePath(QString::fromUtf8(name))); };

    const ThemeBuilder full = theme("full");
    full.png(QStringLiteral("start_{W50%B10%}.png"), 0x00ff00, 400, 200);
    full.png(QStringLiteral("iPad/portrait/start.png"), 0xff0000, 400, 200);
    full.png(QStringLiteral("iPad/landscape/ready.png"), 0x0000ff, 100, 50);
    full.gif(QStringLiteral("iPad/Standby_{W50%}.gif"), 60, 40);
    full.write(QStringLiteral("portrait/attract_loop.mov"), "placeholder movie");
    full.write(QStringLiteral("share.xml"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_ravaz version=\"1.5\">\n\t<general_settings>\n"
               "\t\t<emailSubjectGif>Your GIF</emailSubjectGif>\n\t\t<textMsgGif>Here is your GIF</textMsgGif>\n"
               "\t</general_settings>\n</quillon_ravaz>\n");

    const ThemeBuilder coded = theme("coded");
    // The colours differ so that a test can tell from the pixels which file was picked; "layered"
    // does the same.
    coded.png(QStringLiteral("start.png"), 0x000011);
    coded.png(QStringLiteral("Start.png"), 0x000022);
    coded.png(QStringLiteral("START_{T0}.png"), 0x000033);
    coded.png(QStringLiteral("start_{b5}.png"), 0x000044);
    coded.png(QStringLiteral("start_menu_{W50%}.png"), 0x000055);

    const ThemeBuilder layered = theme("layered");
    layered.png(QStringLiteral("iPad/portrait/bg.png"), 0x110000);
    layered.png(QStringLiteral("iPad/bg.png"), 0x220000);
    layered.png(QStringLiteral("portrait/bg.png"), 0x330000);
    layered.png(QStringLiteral("bg.png"), 0x440000);

    // The constructor alone creates the folder, so nothing more is needed for a theme without
    // files.
    theme("empty");

    const ThemeBuilder broken = theme("broken");
    broken.write(QStringLiteral("garbage.png"), "not an image at all");
    broken.write(QStringLiteral("empty.png"), QByteArray());
    broken.write(QStringLiteral("share.xml"), "<not closed");

    theme("Neon").png(QStringLiteral("background.png"), 0xff00ff);
    theme("neon glow").png(QStringLiteral("background.png"), 0x00ffff);

    // The order ignores case: "layered" comes before "Neon", which a case-sensitive sort would put
    // first.
    return {QStringLiteral("broken"), QStringLiteral("coded"), QStringLiteral("empty"), QStringLiteral("full"),
            QStringLiteral("layered"), QStringLiteral("Neon"), QStringLiteral("neon glow")};
}
