#pragma once

#include "model/Caption.h"
#include "model/ColorRGBA.h"
#include "model/GPoint.h"
#include "model/GRect.h"
#include "model/GSize.h"
#include "model/Photo.h"
#include "model/ProductAddresses.h"
#include "model/QRCode.h"
#include "model/SimpleEmailToken.h"
#include "model/TouchscreenAction.h"
#include "model/VideoEditListItem.h"

#include <QList>
#include <QMap>
#include <QString>

/**
 * Every setting of one profile in one screen orientation: the content of one settings.xml, plus the
 * file it came from and its orientation. A plain value: copies are deep and equality covers every member.
 *
 * Each setting is a public member named by its key (SettingsKeys.def holds them all with their defaults).
 * A new object takes the simple email from EmailTemplate when its HTML body is not empty, else from the
 * built-in page, so the template must be loaded before the first object is made.
 */
class CPhotoboothSettings
{
public:
#define QUILLON_MEMBER_Int(name, ...) int name = __VA_ARGS__;
#define QUILLON_MEMBER_Bool(name, ...) bool name = __VA_ARGS__;
#define QUILLON_MEMBER_Real(name, ...) double name = __VA_ARGS__;
#define QUILLON_MEMBER_Text(name, ...) QString name = QStringLiteral(__VA_ARGS__);
#define QUILLON_MEMBER_TextNonEmpty(name, ...) QUILLON_MEMBER_Text(name, __VA_ARGS__)
#define QUILLON_MEMBER_TextRaw(name, ...) QUILLON_MEMBER_Text(name, __VA_ARGS__)
#define QUILLON_MEMBER_TextRawNonEmpty(name, ...) QUILLON_MEMBER_Text(name, __VA_ARGS__)
#define QUILLON_MEMBER_Rect(name, ...) CGRect name{__VA_ARGS__};
#define QUILLON_MEMBER_Size(name, ...) CGSize name{__VA_ARGS__};
#define QUILLON_MEMBER_Point(name, ...) CGPoint name{__VA_ARGS__};
#define QUILLON_MEMBER_Color(name, ...) CColorRGBA name{__VA_ARGS__};
#define QUILLON_SETTING(group, kind, name, ...) QUILLON_MEMBER_##kind(name, __VA_ARGS__)
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...) QUILLON_MEMBER_##kind(name, __VA_ARGS__)
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
#undef QUILLON_MEMBER_Int
#undef QUILLON_MEMBER_Bool
#undef QUILLON_MEMBER_Real
#undef QUILLON_MEMBER_Text
#undef QUILLON_MEMBER_TextNonEmpty
#undef QUILLON_MEMBER_TextRaw
#undef QUILLON_MEMBER_TextRawNonEmpty
#undef QUILLON_MEMBER_Rect
#undef QUILLON_MEMBER_Size
#undef QUILLON_MEMBER_Point
#undef QUILLON_MEMBER_Color

    QList<CPhoto> print_layout;
    QList<CCaption> print_captions;
    QList<CQRCode> print_QR_codes;
    QList<CTouchscreenAction> touch_screen_settings;
    QList<CSimpleEmailToken> simple_email_insertions;
    QList<CVideoEditListItem> videoEditList;
    /** App state name (with blanks) to the command the tablet sends when it enters that state. */
    QMap<QString, QString> bluetoothCommands;

    /** The settings.xml the object was loaded from; not part of the file. */
    QString settingsPath;
    /** True for the landscape orientation of its profile; not part of the file. */
    bool isLandscape = false;

    CPhotoboothSettings();

    bool operator==(const CPhotoboothSettings&) const = default;

    /** The index of the first insertion whose token equals token exactly, -1 when there is none. */
    int FindSimpleEmailToken(const QString& token) const;
    /** The value of that insertion; empty when there is none. */
    QString GetSimpleEmailTokenValue(const QString& token) const;
    /** Sets the value of that insertion, or appends one whose token and text are token. */
    void SetSimpleEmailTokenValue(const QString& token, const QString& value);
};
