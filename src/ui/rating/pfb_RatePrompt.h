#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/ui/Button.h"
#include "services/IStoreReview.h"
#include "ui/UIBehavior.h"

// The desktop's store-rating prompt: "Enjoying Bladespin?" with rate and later. Only the rate button
// opens the store page (the services' store-page setting, through the platform's URL opener).
class pfb_RatePrompt : public UIBehavior, public IStoreReview {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("btnRate", &pfb_RatePrompt::btnRate).Add("btnLater", &pfb_RatePrompt::btnLater);
    }

    void RequestReview() override { ActiveNormalPopup(true); }
    void OnRate();
    void OnLater();

    engine::Button* btnRate = nullptr;
    engine::Button* btnLater = nullptr;

protected:
    void Awake() override;
};
