#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

/** The picture format of the open video: coded frame size and the turn its display asks for. */
struct VideoFrameFormat
{
    int width = 0;
    int height = 0;
    int rotation = 0; // clockwise degrees to turn a decoded frame upright: 0, 90, 180 or 270
};

/**
 * Takes single frames of one video at a time (FFmpeg). Each object holds its own decoder, so
 * several may be used on different threads.
 */
class VideoFrameGrabber
{
public:
    VideoFrameGrabber();
    ~VideoFrameGrabber();
    VideoFrameGrabber(const VideoFrameGrabber&) = delete;
    VideoFrameGrabber& operator=(const VideoFrameGrabber&) = delete;

    /** Opens the video's first video stream, closing the one open before. */
    bool open(const QString& path);
    void close();

    /** Zero before a video is opened. */
    VideoFrameFormat format() const;

    /** The length in microseconds, when the file tells it. */
    std::optional<qint64> duration() const;
    bool canSeek() const;

    /**
     * The frame shown at the position (microseconds; beyond the end means the last frame),
     * upright and scaled to fit maxWidth x maxHeight keeping its aspect ratio, never enlarged.
     * Null when no frame could be decoded.
     */
    QImage createFrame(qint64 position, int maxWidth, int maxHeight);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/**
 * A still of a ".mp4" or ".mov" video fitted into a square box: position "middle" is half the
 * length, "end" a quarter second before the end (the start for shorter clips), any other
 * name the first frame. Null for other files or when the video cannot be read.
 */
QImage MakeVideoThumbnail(const QString& path, const QString& positionName, int boxSize);
