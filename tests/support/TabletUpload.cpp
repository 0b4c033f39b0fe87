/*
 * Passes the files to a Python script as a JSON plan and judges the upload by the replies it
 * prints.
 */
#include "TabletUpload.h"

#include "PeerProcess.h"
#include "TestEnvironment.h"

#include <QTemporaryFile>

namespace TabletUpload {

using nlohmann::json;

json file(const std::string& path, const QByteArray& bytes)
{
    return {{"name", "Booth iPad"}, {"id", "ipad-1"}, {"path", path}, {"content_b64", bytes.toBase64().toStdString()}};
}

bool send(const std::vector<json>& files)
{
    QTemporaryFile plan;
    if (!plan.open())
        return false;
    plan.write(QByteArray::fromStdString(json{{"port", 5502}, {"cases", json(files)}}.dump()));
    plan.close();
    QByteArray output;
    const int code = TestEnvironment::runProgram(
        SystemPython(), {TestEnvironment::fixture(QStringLiteral("Harborline/link/tablet.py")), plan.fileName()}, &output);
    const json replies = json::parse(output.toStdString(), nullptr, false);
    // A discarded parse is not an array either, so output that is not JSON counts as a failed
    // upload.
    if (code != 0 || !replies.is_array())
        return false;
    for (const json& reply : replies) {
        // The length 3 takes in the literal's terminating zero, so a reply of "OK" without it is
        // refused.
        if (QByteArray::fromHex(QByteArray::fromStdString(reply["reply_hex"])) != QByteArray("OK", 3))
            return false;
    }
    return true;
}

} // namespace TabletUpload
