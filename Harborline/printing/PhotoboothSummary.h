#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace pugi {
class xml_document;
}

/** The session a file with the booth's root element describes, from the first session element present. */
enum class SummaryKind { None, Photo, Gif, Video };

/** The first `output` of `photos`: the print image and the print statuses written into it. */
struct SummaryOutput
{
    QString name; // its text: the image's path relative to the summary's folder
    QString md5;
    int statusCount = 0;
    bool printed = false; // a `status` whose text is "printed" in any case
};

/** One child of `survey_data`: its tag and `id` name the question, its text is the answer. */
struct SurveyAnswer
{
    QString question;
    QString id;
    QString answer;
};

/** One `qr_string` of `qr_strings`. */
struct ScannedQrString
{
    int index = 0;
    QString text;
};

/**
 * What the hub reads of a photo booth summary file, the XML document a tablet writes for one
 * guest session. Each child named here is the first direct child element with that tag; texts
 * are taken as they stand. Optional members are absent when their element is.
 */
struct PhotoboothSummary
{
    static constexpr const char* kRootTag = "quillon_systems_photobooth";

    QString rootTag;
    QString name; // the tablet's display name
    QString id;   // the tablet's device id
    QString app;
    SummaryKind kind = SummaryKind::None;
    bool videoHasPhotos = false; // a video session holding `photos`, which the reports count as a GIF

    std::optional<int> prints; // leading decimal number of the text; 0 when it has none
    bool printAsDoubleStrip = false;
    QString printerId;
    std::optional<QString> date;
    std::optional<QString> time;
    bool hasPhotos = false;
    std::optional<SummaryOutput> output;
    std::vector<SurveyAnswer> surveyData;
    std::vector<ScannedQrString> qrStrings;

    bool IsBoothFile() const { return rootTag == QLatin1String(kRootTag); }

    /** Reads a parsed document; a document of another kind gives what its root and elements hold. */
    static PhotoboothSummary Read(const pugi::xml_document& document);

    /**
     * Parses the bytes of a file the way every reader of summary files does (an element's only text
     * is kept even when it is white space). False when they are not well-formed XML.
     */
    static bool ParseDocument(const QByteArray& bytes, pugi::xml_document& document);
};
