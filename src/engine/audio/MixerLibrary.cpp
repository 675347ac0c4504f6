/*
 * Fills one table of SDL_mixer function pointers and hands the same table to each caller of Get.
 * The browser build takes the addresses of linked functions, while the other build opens the
 * shared library and looks each name up. The outcome of the first load, good or bad, is kept with
 * its error text and answers later calls too.
 */
#include "engine/audio/MixerLibrary.h"

#include <memory>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <optional>

#include "engine/platform/SharedLibrary.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
std::unique_ptr<const MixerLibrary> Load(std::string&) {
    // The initializers are positional, so they must follow the order of the members in
    // MixerLibrary.
    return std::make_unique<const MixerLibrary>(MixerLibrary{
        &Mix_Init, &Mix_Quit, &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_QuerySpec,
        &Mix_LoadWAV, &Mix_FreeChunk, &Mix_Volume, &Mix_PlayChannel, &Mix_HaltChannel, &Mix_Playing,
        &Mix_LoadMUS, &Mix_FreeMusic, &Mix_MusicDuration, &Mix_VolumeMusic, &Mix_PlayMusic, &Mix_HaltMusic,
        &Mix_PlayingMusic});
}
#else
std::unique_ptr<const MixerLibrary> Load(std::string& error) {
    const std::optional<SharedLibrary> shared = SharedLibrary::Open("libSDL2_mixer-2.0.so.0", error);
    if (!shared) return nullptr;
    auto mixer = std::make_unique<MixerLibrary>();
    bool ok = shared->Resolve("Mix_Init", mixer->Init, error);
    // The lookup stands left of && so that it runs even after an earlier one has failed; with ok
    // first, the remaining names would be skipped.
    ok = shared->Resolve("Mix_Quit", mixer->Quit, error) && ok;
    ok = shared->Resolve("Mix_OpenAudio", mixer->OpenAudio, error) && ok;
    ok = shared->Resolve("Mix_CloseAudio", mixer->CloseAudio, error) && ok;
    ok = shared->Resolve("Mix_AllocateChannels", mixer->AllocateChannels, error) && ok;
    ok = shared->Resolve("Mix_QuerySpec", mixer->QuerySpec, error) && ok;
    ok = shared->Resolve("Mix_LoadWAV", mixer->LoadWAV, error) && ok;
    ok = shared->Resolve("Mix_FreeChunk", mixer->FreeChunk, error) && ok;
    ok = shared->Resolve("Mix_Volume", mixer->Volume, error) && ok;
    ok = shared->Resolve("Mix_PlayChannel", mixer->PlayChannel, error) && ok;
    ok = shared->Resolve("Mix_HaltChannel", mixer->HaltChannel, error) && ok;
    ok = shared->Resolve("Mix_Playing", mixer->Playing, error) && ok;
    ok = shared->Resolve("Mix_LoadMUS", mixer->LoadMUS, error) && ok;
    ok = shared->Resolve("Mix_FreeMusic", mixer->FreeMusic, error) && ok;
    ok = shared->Resolve("Mix_MusicDuration", mixer->MusicDuration, error) && ok;
    ok = shared->Resolve("Mix_VolumeMusic", mixer->VolumeMusic, error) && ok;
    ok = shared->Resolve("Mix_PlayMusic", mixer->PlayMusic, error) && ok;
    ok = shared->Resolve("Mix_HaltMusic", mixer->HaltMusic, error) && ok;
    ok = shared->Resolve("Mix_PlayingMusic", mixer->PlayingMusic, error) && ok;
    // A table with even one unresolved name is dropped, so callers can use its members without
    // null checks.
    if (!ok) return nullptr;
    return mixer;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static std::unique_ptr<const MixerLibrary> library;
    static std::string loadError;
    static std::once_flag once;
    // Threads that arrive during the load wait here until it ends, so both statics are settled
    // before they are read below.
    std::call_once(once, [] { library = Load(loadError); });
    if (!library) error = loadError;
    return library.get();
}

}  // namespace engine
