#pragma once

#include "email/EmailRequestError.h"

/** Text requests end before or instead of their send in the same three ways as email requests. */
using TextRequestError = EmailRequestError;
