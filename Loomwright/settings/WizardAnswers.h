#pragma once

#include "model/PhotoboothSettings.h"
#include "wizard/SetupAnswers.h"

#include <QString>
#include <QStringList>

class RegistryKey;

/**
 * The setup wizard's remembered answers: the 46 "wizard." values of the editor's key. Part of them
 * live in the answers, the texting method, text limits and email texts in the sharing page's
 * settings. The event name, description and background image are never kept.
 */
class WizardAnswers
{
public:
    /** Every value name, in the order they are read and written. */
    static QStringList ValueNames();

    /**
     * Reads every value present with the right type over what answers and sharing hold. Numbers
     * outside what their list or field accepts leave the default (a photo count below 1 reads as 1).
     */
    static void Read(const RegistryKey& key, SetupAnswers& answers, CPhotoboothSettings& sharing);

    /** Writes all 46 values: texts as strings, the rest as DWORDs, the smoothing amount x 1000. */
    static void Write(RegistryKey& key, const SetupAnswers& answers, const CPhotoboothSettings& sharing);
};
