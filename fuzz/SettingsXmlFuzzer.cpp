// A settings.xml file copied from anywhere: read into the settings model, written again and read back.
#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(input, size))
        return 0;
    CPhotoboothSettings settings;
    try {
        ReadSettingsXml(settings, document);
    } catch (const std::runtime_error&) {
        return 0;
    }
    pugi::xml_document written;
    WriteSettingsXml(settings, written);
    CPhotoboothSettings again;
    ReadSettingsXml(again, written);
    return 0;
}
