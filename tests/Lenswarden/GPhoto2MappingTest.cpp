/*
 * Checks the translation between numeric camera property codes and the text choices libgphoto2
 * offers, in both directions, and that of libgphoto2 results into the program's own error codes. A
 * table of codes runs against fixed choice lists, each row forwards and, where it has a text, back
 * again. The second test feeds in result constants and model names directly, so neither test needs
 * a camera.
 */
#include "camera/GPhoto2Mapping.h"

#include <gtest/gtest.h>

#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>

using namespace CameraCode;

// Choice lists as the library offers them for an EOS body.
TEST(GPhoto2Mapping, CodesBecomeTheCamerasChoices)
{
    const QStringList shutter{QStringLiteral("bulb"), QStringLiteral("30"), QStringLiteral("0.3"),
                              QStringLiteral("1/60"), QStringLiteral("1/125"), QStringLiteral("1/4000")};
    const QStringList aperture{QStringLiteral("f/4"), QStringLiteral("f/4.5"), QStringLiteral("f/5"),
                               QStringLiteral("f/5.6"), QStringLiteral("f/22")};
    const QStringList iso{QStringLiteral("Auto"), QStringLiteral("100"), QStringLiteral("400"),
                          QStringLiteral("6400")};
    const QStringList whiteBalance{QStringLiteral("Auto"), QStringLiteral("AWB White"), QStringLiteral("Daylight"),
                                   QStringLiteral("Shadow"), QStringLiteral("Color Temperature"),
                                   QStringLiteral("PC-1")};
    struct Case
    {
        std::uint32_t property;
        std::uint32_t code;
        // A reference, so the lists above must outlive the table.
        const QStringList& choices;
        std::optional<QString> choice;
    };
    // The rows for 0x88 and for white balance 21 expect no choice: a code without a match in the
    // list must give an empty result, not some other entry.
    const Case cases[] = {
        {ShutterSpeed, 0x70, shutter, QStringLiteral("1/125")},
        {ShutterSpeed, 0x0C, shutter, QStringLiteral("bulb")},
        {ShutterSpeed, 0x45, shutter, QStringLiteral("0.3")},
        {ShutterSpeed, 0x88, shutter, std::nullopt},
        {Aperture, 0x30, aperture, QStringLiteral("f/5.6")},
        {Aperture, 0x2D, aperture, QStringLiteral("f/5")},
        {Aperture, 0x2B, aperture, QStringLiteral("f/4.5")},
        {IsoSpeed, 0x00, iso, QStringLiteral("Auto")},
        {IsoSpeed, 0x58, iso, QStringLiteral("400")},
        {WhiteBalance, 1, whiteBalance, QStringLiteral("Daylight")},
        {LiveViewWhiteBalance, 23, whiteBalance, QStringLiteral("AWB White")},
        {WhiteBalance, 9, whiteBalance, QStringLiteral("Color Temperature")},
        {WhiteBalance, 10, whiteBalance, QStringLiteral("PC-1")},
        {WhiteBalance, 21, whiteBalance, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GPhoto2Mapping::choiceForCode(c.property, c.code, c.choices), c.choice)
            << std::hex << c.property << " " << c.code;
        // The way back takes no list, so the text alone must restore the code: f/4.5 has to give
        // 0x2B again.
        if (c.choice) {
            EXPECT_EQ(GPhoto2Mapping::codeForChoice(c.property, *c.choice), c.code) << c.choice->toStdString();
        }
    }
    EXPECT_EQ(GPhoto2Mapping::choiceForCode(SaveTo, SaveToHost,
                                            {QStringLiteral("Internal RAM"), QStringLiteral("Memory card")}),
              QStringLiteral("Internal RAM"));
    // This property has no configuration name, so the result must test as false instead of holding
    // some text.
    EXPECT_FALSE(GPhoto2Mapping::configName(LiveViewOutputDevice));
    EXPECT_EQ(GPhoto2Mapping::configName(ShutterSpeed), QStringLiteral("shutterspeed"));
}

TEST(GPhoto2Mapping, ResultsAndModels)
{
    EXPECT_EQ(GPhoto2Mapping::shutterError(GP_OK), Ok);
    // The same GP_ERROR is read as failed focus from the shutter but as an internal error by
    // callError below, so the two functions are not interchangeable.
    EXPECT_EQ(GPhoto2Mapping::shutterError(GP_ERROR), FocusFailed);
    EXPECT_EQ(GPhoto2Mapping::shutterError(GP_ERROR_CAMERA_BUSY), DeviceBusy);
    EXPECT_EQ(GPhoto2Mapping::callError(GP_ERROR), InternalError);
    EXPECT_EQ(GPhoto2Mapping::callError(GP_ERROR_IO_USB_FIND), CommunicationError);
    // A missing USB device and a plain I/O error both count as a lost camera; a busy one is still
    // there.
    EXPECT_TRUE(GPhoto2Mapping::meansCameraLost(GP_ERROR_IO_USB_FIND));
    EXPECT_TRUE(GPhoto2Mapping::meansCameraLost(GP_ERROR_IO));
    EXPECT_FALSE(GPhoto2Mapping::meansCameraLost(GP_ERROR_CAMERA_BUSY));
    EXPECT_TRUE(GPhoto2Mapping::isCanonModel(QStringLiteral("Canon EOS 600D")));
    EXPECT_FALSE(GPhoto2Mapping::isCanonModel(QStringLiteral("Acme DSC 750")));
}
