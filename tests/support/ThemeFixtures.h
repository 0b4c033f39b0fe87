#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

/** Writes the files of one theme below its folder: solid PNGs, real two-frame GIFs, any bytes. */
class ThemeBuilder
{
public:
    explicit ThemeBuilder(const QString& root);

    QString path(const QString& relative) const;

    /** A solid PNG of one colour. */
    void png(const QString& relative, QRgb colour, int width = 40, int height = 20) const;
    /** A GIF of two frames (red, then blue). */
    void gif(const QString& relative, int width, int height) const;
    void write(const QString& relative, const QByteArray& bytes) const;

private:
    void makeFolder(const QString& relative) const;

    QString m_root;
};

/**
 * Writes the fixture themes below themesFolder and returns their names in the order the theme
 * list shows them: "broken" (files that do not decode), "coded" (names with placement codes and
 * names equal but for case), "empty" (no files), "full" (images, GIFs, a MOV and share.xml),
 * "layered" (the same name in each lookup place), and "Neon" and "neon glow", whose names share
 * a prefix apart from case.
 */
QStringList WriteFixtureThemes(const QString& themesFolder);
