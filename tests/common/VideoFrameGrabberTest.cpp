/*
 * Checks frames taken from video clips that ffmpeg makes on the spot, so no media files are
 * needed. The clips use plain red and blue areas, which lets a single pixel tell which moment or
 * which side of the picture a frame shows. The tests go through MakeVideoThumbnail with a named
 * position and through VideoFrameGrabber with exact times, then cover very short, turned and
 * unreadable files.
 */
#include "video/VideoFrameGrabber.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

bool runFfmpeg(QStringList arguments)
{
    // Prepending in reverse puts "-y -v error" in front: overwrite old clips without asking, and
    // print errors only.
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-v"));
    arguments.prepend(QStringLiteral("-y"));
    QByteArray output;
    if (TestEnvironment::runProgram(QStringLiteral("ffmpeg"), arguments, &output) != 0) {
        ADD_FAILURE() << "ffmpeg failed: " << output.toStdString();
        return false;
    }
    return true;
}

// A clip made by ffmpeg: red for the first half, blue for the second, 25 frames a second.
QString makeClip(const QString& name, double halfSeconds)
{
    const QString path = TestEnvironment::home() + u'/' + name;
    // The length of one half, so the clip lasts twice as long. With at most 12 frames between key
    // frames, many positions can only be reached by decoding forward from an earlier frame.
    const QString half = QString::number(halfSeconds);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("color=c=red:s=160x120:r=25:d=") + half,
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("color=c=blue:s=160x120:r=25:d=") + half,
                          QStringLiteral("-filter_complex"), QStringLiteral("[0][1]concat=n=2:v=1"),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-g"), QStringLiteral("12"),
                          QStringLiteral("-q:v"), QStringLiteral("2")};
    arguments.append(path);
    return runFfmpeg(arguments) ? path : QString();
}

// A clip red on its left half and blue on its right, stored with a display turn of 90 degrees.
QString makeTurnedClip()
{
    const QString plain = TestEnvironment::home() + QStringLiteral("/sides.mp4");
    const QString turned = TestEnvironment::home() + QStringLiteral("/turned.mp4");
    // The second run copies the stream and adds only the rotation, so the stored picture stays
    // 160x120 and the reader has to do the turning.
    const bool made = runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("color=c=red:s=160x120:r=25:d=0.5"), QStringLiteral("-vf"),
                                 QStringLiteral("drawbox=x=80:y=0:w=80:h=120:color=blue:t=fill"),
                                 QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                                 QStringLiteral("2"), plain})
        && runFfmpeg({QStringLiteral("-i"), plain, QStringLiteral("-c"), QStringLiteral("copy"),
                      QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), turned});
    return made ? turned : QString();
}

QColor colourAt(const QImage& image, double x, double y)
{
    // The position is given as fractions of the size and must stay below 1, as 1.0 would fall just
    // outside the image.
    return image.pixelColor(int(x * image.width()), int(y * image.height()));
}

bool isRed(const QImage& image)
{
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    // The limits leave room for the slight colour shifts of lossy compression.
    return c.red() > 200 && c.blue() < 60;
}

bool isBlue(const QImage& image)
{
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return c.blue() > 200 && c.red() < 60;
}

} // namespace

TEST(VideoFrameGrabber, PositionsOfATwoColourClip)
{
    const QString clip = makeClip(QStringLiteral("halves.mp4"), 2.0);
    ASSERT_FALSE(clip.isEmpty());

    const QImage first = MakeVideoThumbnail(clip, QStringLiteral("start"), 80);
    ASSERT_FALSE(first.isNull());
    // The limit applies to the longer side and the shape is kept: 160x120 within 80 gives 80x60.
    EXPECT_EQ(first.size(), QSize(80, 60));
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_TRUE(isRed(first));

    const QImage middle = MakeVideoThumbnail(clip, QStringLiteral("Middle"), 1000);
    ASSERT_FALSE(middle.isNull());
    EXPECT_EQ(middle.size(), QSize(160, 120)) << "never enlarged";
    // The clip lasts 4 seconds, so its middle is at 2 seconds, where blue begins. The position
    // names are accepted in any letter case.
    EXPECT_TRUE(isBlue(middle));

    const QImage end = MakeVideoThumbnail(clip, QStringLiteral("END"), 40);
    ASSERT_FALSE(end.isNull());
    EXPECT_EQ(end.size(), QSize(40, 30));
    EXPECT_TRUE(isBlue(end));

    VideoFrameGrabber grabber;
    ASSERT_TRUE(grabber.open(clip));
    EXPECT_EQ(grabber.format().width, 160);
    EXPECT_EQ(grabber.format().height, 120);
    ASSERT_TRUE(grabber.duration().has_value());
    // Times are in microseconds: 4e6 is 4 seconds, with a tenth of a second allowed for rounding
    // in the file.
    EXPECT_NEAR(double(*grabber.duration()), 4e6, 1e5);
    // The two times lie 0.1 seconds either side of the colour change, so a grabber that stopped at
    // the nearest key frame could show the wrong colour.
    EXPECT_TRUE(isRed(grabber.createFrame(1900000, 160, 160)));
    EXPECT_TRUE(isBlue(grabber.createFrame(2100000, 160, 160)));
    EXPECT_TRUE(isRed(grabber.createFrame(0, 160, 160))) << "seeking back works";
    EXPECT_TRUE(isBlue(grabber.createFrame(99000000, 160, 160))) << "beyond the end is the last frame";
}

TEST(VideoFrameGrabber, ShortTurnedAndUnreadableClips)
{
    // Two halves of 0.08 seconds make about four frames, too short for a position set back from
    // the end.
    const QString tiny = makeClip(QStringLiteral("tiny.mov"), 0.08);
    ASSERT_FALSE(tiny.isEmpty());
    EXPECT_FALSE(MakeVideoThumbnail(tiny, QStringLiteral("end"), 100).isNull()) << "clamped to the start";

    const QString turned = makeTurnedClip();
    ASSERT_FALSE(turned.isEmpty());
    const QImage upright = MakeVideoThumbnail(turned, QStringLiteral("first"), 100);
    // Turned, the picture is 120x160; scaling the height to 100 brings the width to 75.
    EXPECT_EQ(upright.size(), QSize(75, 100)) << "shown as the display matrix asks";
    // The way ffmpeg itself shows this clip: the right (blue) side on top.
    EXPECT_GT(colourAt(upright, 0.5, 0.2).blue(), 200);
    EXPECT_GT(colourAt(upright, 0.5, 0.8).red(), 200);

    const QString avi = TestEnvironment::home() + QStringLiteral("/clip.avi");
    // The same content just worked as .mov, so only the file name can be the reason for the
    // refusal.
    QFile::copy(tiny, avi);
    EXPECT_TRUE(MakeVideoThumbnail(avi, QStringLiteral("middle"), 100).isNull());

    const QString broken = TestEnvironment::home() + QStringLiteral("/broken.mp4");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    // Unreadable content and a missing file both give a null image, so callers need just one
    // check.
    EXPECT_TRUE(MakeVideoThumbnail(broken, QStringLiteral("middle"), 100).isNull());
    EXPECT_TRUE(MakeVideoThumbnail(TestEnvironment::home() + QStringLiteral("/missing.mp4"), QString(), 100).isNull());
}
