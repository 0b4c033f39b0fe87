/*
 * Turns summary XML into a PhotoboothSummary in two steps: ParseDocument builds the tree, then
 * Read copies what it needs into plain strings and numbers. Read takes the root's attributes
 * first, picks the session element, and lets readSession and readOutput fill the rest. Absent
 * elements become null pugixml nodes, which read as empty text, so missing parts need no error
 * path. The result holds no reference into the document.
 */
#include "printing/PhotoboothSummary.h"

#include "text/Numbers.h"

#include <pugixml.hpp>

namespace {

// Takes the node's first text or CDATA child, not text nested in child elements.
QString text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

SummaryOutput readOutput(const pugi::xml_node& output)
{
    SummaryOutput result;
    result.name = text(output);
    result.md5 = QString::fromUtf8(output.attribute("md5").value());
    for (const pugi::xml_node& child : output.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) != "status")
            continue;
        ++result.statusCount;
        // The text is not trimmed, so "Printed" matches but " printed" does not.
        if (text(child).compare(QLatin1String("printed"), Qt::CaseInsensitive) == 0)
            result.printed = true;
    }
    return result;
}

void readSession(const pugi::xml_node& session, PhotoboothSummary& summary)
{
    // Set only when the element exists, which keeps an absent prints apart from a prints of 0.
    if (const pugi::xml_node prints = session.child("prints"))
        summary.prints = ParseLeadingInt(prints.text().get());
    // Surrounding white space is ignored but case is not: "TRUE" leaves the flag false.
    if (const pugi::xml_node strip = session.child("printAsDoubleStrip"))
        summary.printAsDoubleStrip = text(strip).trimmed() == u"true";
    summary.printerId = text(session.child("printerId"));
    if (const pugi::xml_node date = session.child("date"))
        summary.date = text(date);
    if (const pugi::xml_node time = session.child("time"))
        summary.time = text(time);
    if (const pugi::xml_node photos = session.child("photos")) {
        summary.hasPhotos = true;
        if (const pugi::xml_node output = photos.child("output"))
            summary.output = readOutput(output);
    }
    for (const pugi::xml_node& answer : session.child("survey_data").children()) {
        if (answer.type() == pugi::node_element)
            summary.surveyData.push_back({QString::fromUtf8(answer.name()),
                                          QString::fromUtf8(answer.attribute("id").value()), text(answer)});
    }
    for (const pugi::xml_node& qr : session.child("qr_strings").children("qr_string"))
        summary.qrStrings.push_back({ParseLeadingInt(qr.attribute("index").value()), text(qr)});
}

} // namespace

PhotoboothSummary PhotoboothSummary::Read(const pugi::xml_document& document)
{
    PhotoboothSummary summary;
    const pugi::xml_node root = document.document_element();
    summary.rootTag = QString::fromUtf8(root.name());
    summary.name = QString::fromUtf8(root.attribute("name").value());
    summary.id = QString::fromUtf8(root.attribute("id").value());
    summary.app = QString::fromUtf8(root.attribute("app").value());

    pugi::xml_node session;
    // The order decides when several are present: photo wins over GIF, and GIF over video.
    if ((session = root.child("photo_information")))
        summary.kind = SummaryKind::Photo;
    else if ((session = root.child("gif_information")))
        summary.kind = SummaryKind::Gif;
    else if ((session = root.child("video_information")))
        summary.kind = SummaryKind::Video;
    if (!session)
        return summary;
    readSession(session, summary);
    summary.videoHasPhotos = summary.kind == SummaryKind::Video && summary.hasPhotos;
    return summary;
}

bool PhotoboothSummary::ParseDocument(const QByteArray& bytes, pugi::xml_document& document)
{
    // load_buffer copies the bytes, so the caller may drop them afterwards. White space between
    // elements is not kept as text.
    return document.load_buffer(bytes.constData(), size_t(bytes.size()),
                                pugi::parse_default | pugi::parse_ws_pcdata_single);
}
