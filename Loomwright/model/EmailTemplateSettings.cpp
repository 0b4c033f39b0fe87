/*
 * Defines the one shared template object, empty until it is filled.
 */
#include "model/EmailTemplateSettings.h"

CEmailTemplateSettings EmailTemplate;
