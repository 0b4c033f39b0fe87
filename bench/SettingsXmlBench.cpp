// Reads and writes a full settings.xml and compares with the XML library's own parse and format of
// the same bytes, the floor under our model's reader and writer. A durable atomic save waits for the
// disk (fsync), so the floor of a save does the same: write a temporary file, sync it, rename it.
// Goal: reading and writing each under 5 ms.

#include "MedianTime.h"
#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace {

constexpr int kRounds = 300;

// A profile with a busy print layout, many touch areas, an edit list and every Bluetooth command.
CPhotoboothSettings fullSettings()
{
    CPhotoboothSettings settings;
    for (int i = 0; i < 12; ++i) {
        CPhoto photo;
        photo.rect = CGRect{i * 100.5, 50, 600, 400};
        photo.photoNumber = i % 4;
        settings.print_layout.append(photo);
        CCaption caption;
        caption.text = QStringLiteral("Caption %1 & more").arg(i);
        settings.print_captions.append(caption);
    }
    for (int i = 0; i < 3; ++i)
        settings.print_QR_codes.append(CQRCode());
    for (int i = 0; i < 60; ++i)
        settings.touch_screen_settings.append(CTouchscreenAction{CGRect{i * 1.5, 10, 20, 8}, QStringLiteral("action%1").arg(i)});
    for (int i = 0; i < 20; ++i)
        settings.videoEditList.append(CVideoEditListItem());
    for (int i = 0; i < 45; ++i)
        settings.bluetoothCommands.insert(QStringLiteral("state %1").arg(i), QStringLiteral("CMD%1").arg(i));
    return settings;
}

void report(const char* what, double ours, double floor)
{
    std::printf("%-5s  ours %.3f ms   floor %.3f ms   ratio %.2f   goal < 5 ms: %s\n", what, ours, floor,
                ours / floor, ours < 5 ? "met" : "MISSED");
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.xml"));
    CPhotoboothSettings settings = fullSettings();
    {
        pugi::xml_document document;
        WriteSettingsXml(settings, document);
        if (!XmlFile::Save(document, path))
            return 1;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::printf("settings.xml: %lld bytes, median of %d rounds\n", static_cast<long long>(bytes.size()), kRounds);

    const double read = medianMs(kRounds, [&] {
        pugi::xml_document document;
        XmlFile::Load(path, document);
        CPhotoboothSettings loaded;
        ReadSettingsXml(loaded, document);
    });
    const double readFloor = medianMs(kRounds, [&] {
        QFile raw(path);
        raw.open(QIODevice::ReadOnly);
        const QByteArray data = raw.readAll();
        pugi::xml_document document;
        document.load_buffer(data.constData(), static_cast<size_t>(data.size()));
    });

    pugi::xml_document parsed;
    parsed.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    const double build = medianMs(kRounds, [&] {
        pugi::xml_document document;
        WriteSettingsXml(settings, document);
        XmlFile::Serialize(document);
    });
    const double buildFloor = medianMs(kRounds, [&] {
        std::ostringstream text;
        parsed.save(text);
    });
    const double save = medianMs(kRounds, [&] {
        pugi::xml_document document;
        WriteSettingsXml(settings, document);
        XmlFile::Save(document, path);
    });
    const QString temporary = path + QStringLiteral(".tmp");
    const double saveFloor = medianMs(kRounds, [&] {
        std::ostringstream text;
        parsed.save(text);
        const std::string data = text.str();
        QFile raw(temporary);
        raw.open(QIODevice::WriteOnly | QIODevice::Truncate);
        raw.write(data.data(), static_cast<qint64>(data.size()));
        raw.flush();
        ::fsync(raw.handle());
        raw.close();
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
    });

    report("read", read, readFloor);
    report("write", build, buildFloor);
    std::printf("(write = the document built and formatted; the disk comes on top of it:)\n");
    report("save", save, saveFloor);
    return 0;
}
