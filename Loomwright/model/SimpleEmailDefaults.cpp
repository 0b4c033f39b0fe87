/*
 * Supplies the starting content of the sharing email as two parts that work together: a list of
 * insertions and an HTML page that names them. The page holds bare tokens such as {{logo}}, and
 * each insertion pairs a token with a sample value and an HTML fragment. The tokens are the only
 * link between the two parts, so a token renamed in one must be renamed in the other.
 */
#include "model/SimpleEmailDefaults.h"

#include "model/ProductAddresses.h"

namespace SimpleEmailDefaults {

QList<CSimpleEmailToken> BuiltInInsertions()
{
    // Each fragment contains its own token, so replacing tokens by fragments until none is left
    // would never end. The footer is nested: the {{footer_prefix}} fragment names {{footer_url}},
    // whose fragment names {{footer_url_text}}, and the list keeps that order. QStringLiteral
    // builds the strings at compile time, so the QUILLON_PRODUCT_ macros must expand to string
    // literals.
    return {
        {QStringLiteral("{{logo}}"), QStringLiteral(QUILLON_PRODUCT_LOGO),
         QStringLiteral("<div class=\"text-center\"><img src=\"{{logo}}\" width=\"20%\"></div>")},
        {QStringLiteral("{{facebook}}"), QStringLiteral("https://www.facebook.com/"),
         QStringLiteral("<a href=\"{{facebook}}\">Facebook</a>")},
        {QStringLiteral("{{instagram}}"), QStringLiteral("https://www.instagram.com/"),
         QStringLiteral("<a href=\"{{instagram}}\">Instagram</a>")},
        {QStringLiteral("{{twitter}}"), QStringLiteral("https://twitter.com/"),
         QStringLiteral("<a href=\"{{twitter}}\">Twitter</a>")},
        {QStringLiteral("{{website}}"), QStringLiteral(QUILLON_PRODUCT_WEBSITE),
         QStringLiteral("<a href=\"{{website}}\">Website</a>")},
        {QStringLiteral("{{email}}"), QStringLiteral(QUILLON_PRODUCT_SALES_EMAIL),
         QStringLiteral("<a href=\"mailto:{{email}}\">email</a>")},
        {QStringLiteral("{{footer_prefix}}"), QStringLiteral("Powered by"),
         QStringLiteral("<hr class=\"featurette-divider\"><footer><p>{{footer_prefix}} {{footer_url}}</p></footer>")},
        {QStringLiteral("{{footer_url}}"), QStringLiteral(QUILLON_PRODUCT_WEBAPP_PAGE),
         QStringLiteral("<a href=\"{{footer_url}}\">{{footer_url_text}}</a>")},
        {QStringLiteral("{{footer_url_text}}"), QStringLiteral("Your Photo Ruvaz Company"),
         QStringLiteral("{{footer_url_text}}")},
        {QStringLiteral("{{main_text}}"), QStringLiteral("Your photos taken with Quillon Ruvaz"),
         QStringLiteral("<div class=\"text-center\">{{main_text}}</div>")},
    };
}

QString BuiltInPage()
{
    // Eight of the ten tokens stand here; {{footer_url}} and {{footer_url_text}} come in through
    // the footer fragment. {image}, with single braces, is not one of the insertions.
    return QStringLiteral(
        "\n"
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "\t<link rel=\"stylesheet\" href=\"https://cdn.jsdelivr.net/npm/bootstrap@4.4.1/dist/css/bootstrap.min.css\">\n"
        "\t<script src=\"https://cdn.jsdelivr.net/npm/jquery@3.4.1/dist/jquery.min.js\"></script>\n"
        "\t<script src=\"https://cdn.jsdelivr.net/npm/popper.js@1.16.0/dist/umd/popper.min.js\"></script>\n"
        "\t<script src=\"https://cdn.jsdelivr.net/npm/bootstrap@4.4.1/dist/js/bootstrap.min.js\"></script>\n"
        "<style>\n"
        ".logo_image img { margin:0 auto; }\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<div class=\"container\">\n"
        "\t{{logo}}\n"
        "\t<div class=\"text-center\"><img src=\"{image}\" width=\"80%\"></div>\n"
        "\t<div class=\"text-center\">\n"
        "\t\t{{main_text}}\n"
        "\t\t{{facebook}}\n"
        "\t\t{{instagram}}\n"
        "\t\t{{twitter}}\n"
        "\t\t{{website}}\n"
        "\t\t{{email}}\n"
        "\t</div>\n"
        "\t{{footer_prefix}}\n"
        "</div>\n"
        "</body>\n"
        "</html>\n");
}

} // namespace SimpleEmailDefaults
