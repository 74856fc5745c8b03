#pragma once

#include "app/ColorScheme.h"
#include "platform/ColorText.h"

// The text colour of a row of the model's events list: slot 0, or with the relations on
// slot 1 for the ancestors' rows and slot 3 for the descendants' rows.
platform::TColor ListRowColor(const ColorSchemeTexts& scheme, int row, bool relationsOn);
