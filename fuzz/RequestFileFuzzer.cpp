// An email or text request file as a tablet leaves it in its download folder.
#include "email/AttachmentInfo.h"
#include "email/EmailRequestError.h"
#include "email/EmailRequestFile.h"
#include "texting/MediaAttachment.h"
#include "texting/TextRecipient.h"
#include "texting/TextRequestFile.h"

#include <QDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(input), qsizetype(size));
    // Attachment names are looked up below a folder that holds nothing.
    static const QString folder = QDir::tempPath() + QStringLiteral("/quillon-request-fuzz-empty");
    QDir().mkpath(folder);

    EmailRequestFile email;
    if (email.Parse(bytes)) {
        email.HasSentStatus();
        const pugi::xml_node info = email.EmailInfo();
        const AttachmentContext context{folder + QStringLiteral("/request.xml"), folder, 0, 0};
        // A request the sender refuses ends as an error it catches; that is a result, not a fault.
        try {
            ReadAttachmentRecords(info.child("attachments"), context);
        } catch (const EmailRequestError&) {
        }
        for (const pugi::xml_node& child : info.children())
            EmailRequestFile::Text(child);
    }

    TextRequestFile text;
    if (text.Parse(bytes)) {
        text.IsFinished();
        const pugi::xml_node info = text.TextInfo();
        NormaliseTextNumber(TextRequestFile::Text(info.child("to")), QStringLiteral("+1"));
        for (const pugi::xml_node& file : info.child("attachments").children("file"))
            MediaAttachment::Read(file, info.child("printer_margins"));
    }
    return 0;
}
