/*
 * Binds the bag's component names to their classes in the given registry.
 */
#include "ui/bag/BagComponents.h"

#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/bag/PreviewZone.h"
#include "ui/bag/UIKnifeItem.h"
#include "ui/bag/pfb_Bag.h"
#include "ui/pager/PageSwiper.h"

void RegisterBagComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageSwiper>("PageSwiper");
    registry.Register<UIKnifeItem>("UIKnifeItem");
    // PreviewZone.h only forward-declares the engine types its fields point to; the includes above
    // supply their definitions where this template is instantiated.
    registry.Register<PreviewZone>("PreviewZone");
    registry.Register<pfb_Bag>("pfb_Bag");
}
