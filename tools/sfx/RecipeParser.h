#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Recipe.h"

namespace sfx {

// A recipe that cannot be used; the message names the file and the field ("HIT.json: layers[1].wave:
// unknown waveform "sqare"").
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a recipe from JSON text. Unknown keys are errors, so a misspelt field never passes silently.
// `source` names the text in messages and gives the default output name (its file stem).
Recipe ParseRecipe(const std::string& text, const std::string& source);

Recipe LoadRecipe(const std::filesystem::path& file);

}  // namespace sfx
