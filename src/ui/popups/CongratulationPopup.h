#pragma once

#include <string>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
struct KnifeData;

// The new-knife view of the reward panel: the knife just won and how many pieces of it.
class CongratulationPopup : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("KnifeImg", &CongratulationPopup::KnifeImg)
            .Add("numKnife", &CongratulationPopup::numKnife)
            .Add("PD_GetNewKnife", &CongratulationPopup::PD_GetNewKnife)
            .Add("GetNewKnifeClip", &CongratulationPopup::GetNewKnifeClip);
    }

    // Plays the new-knife animation and shows the knife's picture and the number in decimal.
    void OnUpdateReward(const KnifeData& data, int number);

    engine::Image* KnifeImg = nullptr;
    engine::Text* numKnife = nullptr;
    engine::Animator* PD_GetNewKnife = nullptr;
    std::string GetNewKnifeClip = "GetNewKnife";
};
