#include "engine/audio/OpeningBackend.h"

#include "engine/audio/MixerBackend.h"

namespace engine {

OpeningBackend::OpeningBackend(Fallback fallback)
    : m_Fallback(std::move(fallback)), m_Opening(m_Promise.get_future()) {
    m_Worker = SDL_CreateThread(&OpeningBackend::Open, "audio-open", this);
    if (!m_Worker) Open(this);  // no thread to be had: open here, as before
}

int OpeningBackend::Open(void* self) {
    auto& backend = *static_cast<OpeningBackend*>(self);
    Outcome outcome;
    outcome.mixer = MixerBackend::OpenDevice(outcome.error);
    const bool failed = !outcome.mixer;
    backend.m_Promise.set_value(std::move(outcome));
    // After answering: the main thread goes on silent while the driver winds down here.
    if (failed) MixerBackend::ShutDownDriver();
    return 0;
}

OpeningBackend::~OpeningBackend() {
    // The mixer closes its device on this thread, after the worker is done with SDL's audio.
    if (m_Worker) SDL_WaitThread(m_Worker, nullptr);
    if (!m_Backend && m_Opening.valid()) m_Failed = !m_Opening.get().mixer;
    m_Backend.reset();
    if (m_Failed) MixerBackend::ReleaseSubsystem();
}

AudioBackend& OpeningBackend::Ready() const {
    if (m_Backend) return *m_Backend;
    Outcome outcome = m_Opening.get();
    if (outcome.mixer) {
        m_Backend = std::move(outcome.mixer);
    } else {
        m_Failed = true;
        m_Backend = m_Fallback(outcome.error);
    }
    return *m_Backend;
}

}  // namespace engine
