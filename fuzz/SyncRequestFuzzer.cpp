// A request to the editor's local sync server from any client on the network.
#include "sync/SyncRequest.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

// An events root with one event file, so resolving can also succeed.
QString eventsRoot()
{
    const QString root = QDir::tempPath() + QStringLiteral("/quillon-sync-fuzz-root");
    QDir().mkpath(root + QStringLiteral("/Party/portrait"));
    QFile file(root + QStringLiteral("/Party/portrait/settings.xml"));
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("<quillon_ravaz/>");
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    static const QString root = eventsRoot();
    const QByteArray request(reinterpret_cast<const char*>(input), qsizetype(size));
    if (const std::optional<QString> target = SyncRequest::DecodedTarget(request))
        SyncRequest::ResolveTarget(root, *target);
    return 0;
}
