#pragma once

#include "model/GRect.h"
#include "touchscreen/KeyboardItems.h"

#include <QString>

#include <pugixml.hpp>

/**
 * The keyboard settings file of a generated survey screen, built element by element in the order
 * the generator places them: keys, then the text input, the checkbox and the radio buttons. It is
 * the format the touchscreen editor reads (CKeyboardFiles); numbers are written as "%g".
 */
class CSurveyKeyboardDocument
{
public:
    explicit CSurveyKeyboardDocument(const QString& keyboard);

    void AddKey(const QString& lowercaseAction, const QString& uppercaseAction, const CGRect& rect);
    /** id, initialValue, font_height (percent), the rectangle, alignment, regex, maxChars, mandatory, color. */
    void AddTextInput(const TextInputItem& item, const CGRect& rect);
    void AddCheckbox(const CheckboxItem& item, const CGRect& rect);
    void AddRadio(const RadioItem& item, const CGRect& rect);

    /** Writes the file atomically; false when it could not be written. */
    bool Save(const QString& path) const;

    const pugi::xml_document& document() const { return m_document; }

private:
    pugi::xml_document m_document;
    pugi::xml_node m_settings;
};
