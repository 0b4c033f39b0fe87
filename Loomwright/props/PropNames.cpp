/*
 * Takes prop file names apart, puts them together again and turns a size code into a rectangle on
 * the portrait. ReadSizeCode and WithoutCode split a name into code and rest, CodedName joins
 * them, and TwinName works on the rest alone. PropRectOnPortrait is independent of names and needs
 * only the code and the picture sizes.
 */
#include "props/PropNames.h"

#include <QRegularExpression>

namespace {

constexpr int kReferenceWidth = 218;
constexpr int kReferenceLine = 1044;

const QString kReversed = QStringLiteral("Reversed");

// The number of the first group of pattern in text; nothing when absent or too large.
std::optional<int> number(const QString& text, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

bool PropNames::IsPropFile(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("prop"), Qt::CaseInsensitive)
        && fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

QString PropNames::BaseName(const QString& fileName)
{
    const qsizetype underscore = fileName.indexOf(u'_');
    // A separator at position 0 is passed over, so the result is empty only when neither separator
    // occurs later on.
    if (underscore > 0)
        return fileName.left(underscore);
    const qsizetype dot = fileName.indexOf(u'.');
    if (dot > 0)
        return fileName.left(dot);
    return {};
}

PropNames::SizeCode PropNames::ReadSizeCode(const QString& fileName)
{
    // The leading ".*" is greedy, so the last "w" followed by digits and "%" counts. The text is
    // lowered before matching.
    static const QRegularExpression width(QStringLiteral("^.*w(\\d+)%.*$"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression height(QStringLiteral("^.*h(\\d+)%.*$"), QRegularExpression::DotMatchesEverythingOption);
    SizeCode code;
    const QString lower = fileName.toLower();
    const qsizetype brace = lower.indexOf(u'{');
    if (brace <= 0)
        return code;
    const QString after = lower.mid(brace + 1);
    // "prop1_{w80%h45%}.png" gives 80 and 45. A number too large for int falls back to 50 like a
    // missing one; other values are returned without a range check.
    code.w = number(after, width).value_or(kDefaultCode);
    code.h = number(after, height).value_or(kDefaultCode);
    return code;
}

QString PropNames::WithoutCode(const QString& fileName)
{
    // Cuts four characters whatever they are, so the name must end in a four-character extension
    // such as ".png".
    QString name = fileName.left(fileName.size() - 4);
    const qsizetype code = name.indexOf(QLatin1String("_{"));
    if (code > 0)
        name.truncate(code);
    return name;
}

QString PropNames::CodedName(const QString& fileName, SizeCode code)
{
    // A "%" without a digit after it is literal to arg(), so 80 and 45 give "_{w80%h45%}.png".
    return WithoutCode(fileName) + QStringLiteral("_{w%1%h%2%}.png").arg(code.w).arg(code.h);
}

int PropNames::StemLength(const QString& baseName)
{
    return baseName.size() > 5 && baseName[5].isDigit() ? 6 : 5;
}

QString PropNames::TwinName(const QString& name)
{
    // After a four-letter stem ("propReversed") or the stem itself, six letters long for "prop12".
    for (const qsizetype at : {qsizetype(4), qsizetype(5), qsizetype(StemLength(name))}) {
        if (name.mid(at, kReversed.size()) == kReversed)
            return QString(name).remove(kReversed);
    }
    // "prop12Normal" becomes "prop12ReversedNormal". The minimum keeps the position inside names
    // shorter than the stem: "prop" becomes "propReversed".
    return QString(name).insert(std::min<qsizetype>(StemLength(name), name.size()), kReversed);
}

QRect PropNames::PropRectOnPortrait(SizeCode code, const QSize& prop, int portraitWidth)
{
    if (code.w <= 0 || prop.width() <= 0)
        return {};
    // W 50 and H 50 with a 400 x 200 prop on a portrait 1500 wide give width 436, height 218, left
    // 532 and top 109 - 218 + 1044 = 935.
    const int width = kReferenceWidth * 100 / code.w;
    // Multiplied in 64 bits, since width times height can exceed int when W is small and the
    // picture tall.
    const int height = int(qint64(width) * prop.height() / prop.width());
    const int left = (portraitWidth - width) / 2;
    const int top = height * code.h / 100 - height + kReferenceLine;
    return {left, top, width, height};
}
