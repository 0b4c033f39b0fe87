/*
 * Takes still pictures out of video files with FFmpeg. open() builds the demuxer and decoder in a
 * local State and moves it into m_state only once each step has succeeded, so a null m_state means
 * that nothing is open. createFrame() then limits the position, seeks back, decodes forward to the
 * wanted time, scales and lastly turns the picture. It moves the shared read position and decoder
 * state, so calls on one object must not overlap. MakeVideoThumbnail runs the whole sequence for
 * one picture.
 */
#include "video/VideoFrameGrabber.h"

#include "fs/FileNameTests.h"
#include "image/BitmapOps.h"

#include <QFile>
#include <QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace {

// Enough packets to reach any position from the key frame before it, yet bounded.
constexpr int kMaxPackets = 20000;

// avformat_close_input also closes the file that avformat_open_input opened. It takes the address
// of a pointer to clear it; here that is only the parameter's copy.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Reads the display matrix, nine 32-bit values, and rounds its angle to a quarter turn. FFmpeg
// reports the angle counterclockwise, hence the minus sign. A missing, short or unusable matrix
// counts as no turn.
int rotationOf(const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(angle))
        return 0;
    // The remainder keeps its sign: a counterclockwise 90 arrives as -90, rounds to -1 quarter,
    // stays -90 and becomes 270.
    int degrees = int(std::lround(angle / 90.0)) * 90 % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

// Members are destroyed in reverse order, so the decoder goes before the container it was set up
// from.
struct VideoFrameGrabber::State
{
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    int streamIndex = -1;
    VideoFrameFormat frameFormat;
};

VideoFrameGrabber::VideoFrameGrabber() = default;
// Defined here because deleting the State behind the unique_ptr needs its complete type, which the
// header only declares.
VideoFrameGrabber::~VideoFrameGrabber() = default;

bool VideoFrameGrabber::open(const QString& path)
{
    // Closing first means that a failed open leaves nothing open, not the previous video.
    close();
    auto state = std::make_unique<State>();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return false;
    // Owned from here on, so each early return below closes the file.
    state->format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    state->streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->streamIndex < 0 || !decoder)
        return false;
    const AVStream* stream = format->streams[state->streamIndex];
    state->codec.reset(avcodec_alloc_context3(decoder));
    if (!state->codec || avcodec_parameters_to_context(state->codec.get(), stream->codecpar) < 0
        || avcodec_open2(state->codec.get(), decoder, nullptr) < 0)
        return false;
    // Keeps the rule that format() reports positive sizes for an open video.
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
        return false;
    state->frameFormat = {stream->codecpar->width, stream->codecpar->height, rotationOf(stream)};
    m_state = std::move(state);
    return true;
}

void VideoFrameGrabber::close()
{
    m_state.reset();
}

VideoFrameFormat VideoFrameGrabber::format() const
{
    return m_state ? m_state->frameFormat : VideoFrameFormat{};
}

// Prefers the container's length, already in microseconds, and falls back to the stream's own,
// converted from its time base: 90000 ticks of 1/90000 s give 1000000.
std::optional<qint64> VideoFrameGrabber::duration() const
{
    if (!m_state)
        return std::nullopt;
    if (m_state->format->duration != AV_NOPTS_VALUE && m_state->format->duration > 0)
        return m_state->format->duration;
    const AVStream* stream = m_state->format->streams[m_state->streamIndex];
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
    return std::nullopt;
}

bool VideoFrameGrabber::canSeek() const
{
    return m_state && m_state->format->pb && (m_state->format->pb->seekable & AVIO_SEEKABLE_NORMAL);
}

QImage VideoFrameGrabber::createFrame(qint64 position, int maxWidth, int maxHeight)
{
    if (!m_state || maxWidth <= 0 || maxHeight <= 0)
        return {};
    AVFormatContext* format = m_state->format.get();
    AVCodecContext* codec = m_state->codec.get();
    const AVStream* stream = format->streams[m_state->streamIndex];
    if (const std::optional<qint64> length = duration(); length && position > *length)
        position = *length;
    position = std::max<qint64>(position, 0);

    // Stream timestamps need not begin at zero. With a time base of 1/90000, position 2000000 is
    // tick 180000; a start time of 3000 makes the target 183000.
    qint64 target = av_rescale_q(position, AV_TIME_BASE_Q, stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE)
        target += stream->start_time;
    // Decoding must begin at a key frame, so the seek goes to one at or before the target; if that
    // fails, it tries the stream's start.
    if (canSeek() && av_seek_frame(format, m_state->streamIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format, m_state->streamIndex, stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time,
                      AVSEEK_FLAG_BACKWARD);
    // Drops frames left from the earlier position. It also ends the draining state that a previous
    // call enters at the end of the file, in which the decoder accepts no more packets.
    avcodec_flush_buffers(codec);

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVFrame, FrameFreer> kept(av_frame_alloc());
    bool haveFrame = false;
    bool reached = false;
    // Takes every decoded frame; stops at the first one shown at or after the target.
    auto drain = [&] {
        while (!reached && avcodec_receive_frame(codec, frame.get()) == 0) {
            // av_frame_move_ref overwrites its destination without releasing it, so the older
            // frame must be let go first. Keeping the newest frame gives a result even when the
            // stream ends before the target.
            av_frame_unref(kept.get());
            av_frame_move_ref(kept.get(), frame.get());
            haveFrame = true;
            const qint64 shown = kept->best_effort_timestamp;
            reached = shown != AV_NOPTS_VALUE && shown >= target;
        }
    };
    for (int count = 0; !reached && count < kMaxPackets; ++count) {
        if (av_read_frame(format, packet.get()) < 0) {
            avcodec_send_packet(codec, nullptr); // end of file: take what the decoder still holds
            drain();
            break;
        }
        // Packets of other streams are skipped but still count towards the limit. One the decoder
        // refuses is passed over, so a damaged spot does not end the search.
        if (packet->stream_index == m_state->streamIndex && avcodec_send_packet(codec, packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    if (!haveFrame || kept->width <= 0 || kept->height <= 0)
        return {};

    const int rotation = m_state->frameFormat.rotation;
    const bool sideways = rotation == 90 || rotation == 270;
    // The box applies to the upright picture, but scaling comes before turning. A 1920x1080 frame
    // turned by 90 is fitted as 1080x1920; in a 300x300 box that is about 169x300, so it is scaled
    // to 300x169 and then turned.
    const QSize shown = sideways ? FitSize(kept->height, kept->width, maxWidth, maxHeight)
                                 : FitSize(kept->width, kept->height, maxWidth, maxHeight);
    const QSize scaled = sideways ? shown.transposed() : shown;
    SwsContext* scaler = sws_getContext(kept->width, kept->height, AVPixelFormat(kept->format), scaled.width(),
                                        scaled.height(), AV_PIX_FMT_BGRA, SWS_AREA, nullptr, nullptr, nullptr);
    if (!scaler)
        return {};
    QImage picture(scaled, QImage::Format_RGB32);
    uint8_t* planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
    // QImage pads its rows to four-byte boundaries, so the scaler is given the real row length.
    int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(scaler, kept->data, kept->linesize, 0, kept->height, planes, strides);
    sws_freeContext(scaler);
    if (rows <= 0)
        return {};
    if (rotation != 0)
        picture = picture.transformed(QTransform().rotate(rotation));
    return picture;
}

// When the length is unknown, each position name gives the first frame. For a 10 s clip "middle"
// is 5000000 and "end" 9750000; for a 0.2 s clip "end" is held at 0.
QImage MakeVideoThumbnail(const QString& path, const QString& positionName, int boxSize)
{
    if (!IsMoviePath(path))
        return {};
    VideoFrameGrabber grabber;
    if (!grabber.open(path))
        return {};
    qint64 position = 0;
    if (const std::optional<qint64> length = grabber.duration()) {
        if (positionName.compare(u"middle", Qt::CaseInsensitive) == 0)
            position = *length / 2;
        else if (positionName.compare(u"end", Qt::CaseInsensitive) == 0)
            position = std::max<qint64>(*length - 250000, 0);
    }
    return grabber.createFrame(position, boxSize, boxSize);
}
