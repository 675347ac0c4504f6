// A sound recipe: parsed as the sound tool reads it; a bad one is a RecipeError, nothing else.

#include <string>

#include "FuzzSupport.h"
#include "RecipeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    try {
        sfx::ParseRecipe(std::string(fuzz::Text(data, size)), "fuzz.json");
    } catch (const sfx::RecipeError&) {
    }
    return 0;
}
