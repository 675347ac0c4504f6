#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The offline notice: checks the network every kCheckSeconds of game time for the whole run and shows
// itself while the device reports no network, over any screen.
class pfb_LostConnection : public UIBehavior {
public:
    static constexpr float kCheckSeconds = 2.5f;
    static constexpr float kShowSeconds = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("Popup", &pfb_LostConnection::Popup).Add("btnTryAgain", &pfb_LostConnection::btnTryAgain);
    }

    // True unless the device reports the network as not reachable.
    bool IsInternetConnection() const;
    // Showing grows the notice to full size from whatever size it has.
    void ActiveNormalPopup(bool active) override;
    // Hides the notice; the next check shows it again while still offline.
    void OnTryAgain();

    engine::GameObject* Popup = nullptr;
    engine::Button* btnTryAgain = nullptr;

protected:
    void Start() override;

private:
    engine::Routine CheckConnection();
};
