#pragma once

#include "engine/core/InlineFunction.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// What tweens call: completions, delayed calls and the accessors of custom tweens. Their captures (an
// ObjectRef or two, a few values) live inside the tween's record, so starting a tween allocates nothing.
using TweenCallback = InlineFunction<void()>;
using TweenGetter = InlineFunction<TweenValue()>;
using TweenSetter = InlineFunction<void(const TweenValue&)>;

}  // namespace engine
