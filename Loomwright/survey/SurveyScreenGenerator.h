#pragma once

#include "survey/SurveyQuestions.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

/** Where and how large the survey screen is made. */
struct SurveyScreen
{
    QString folder;
    QSize size;
    int number = 1;
};

/** What the generator wrote and what it could not write. */
struct SurveyOutput
{
    QStringList images;       // every image path, in the order written
    QStringList failedImages; // those that could not be saved
    QString keyboardFile;
    bool keyboardFileSaved = false;
    int keyFontPoints = 0;
};

/**
 * Draws one survey screen of the booth app and writes it into the screen folder: the images
 * "survey<N>_keyboard" + "_lowercase.png" and "_lowercase_pressed.png" (the pressed look: keys
 * darker, checkbox ticked, every radio button with its dot), for the full keyboard also
 * "_uppercase.png" and "_uppercase_pressed.png", and the keyboard settings file
 * "survey<N>_keyboard.xml" saying where each key, the text input, the checkbox and the radio buttons
 * lie, in percent of the screen. Files of those names are replaced (an existing file whose name
 * differs only in case keeps its name). The questions must have passed CheckSurveyQuestions.
 */
SurveyOutput GenerateSurveyScreen(const SurveyQuestions& questions, const SurveyScreen& screen);

/** One line per file that was not written ("Error saving keyboard settings for " + path); empty when none. */
QString SurveyOutputErrors(const SurveyOutput& output);

/** The captions' colour: white on a transparent or dark background (channel average below 100), else black. */
QColor SurveyCaptionColour(const QColor& background, double opacity);
