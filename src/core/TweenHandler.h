#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/tween/Tween.h"

// The tweens filed under one key, without duplicates, in the order they were filed.
struct TweenMemory {
    std::vector<engine::Tween> ListTween;
};

// Files running tweens under a text key ("shake", "spawn", "delay_check_win") or a type. Forgetting a
// key stops nothing: the tweens filed under it run on to their end; the usual pattern is to forget and
// then file the new tween, so an earlier one keeps running beside it. KillAllTween stops them without
// completing. A forgotten key keeps its storage, so filing under it again allocates nothing.
class TweenHandler {
public:
    static void AddTween(const engine::Tween& tween, std::string_view key);
    static void AddTweener(std::string_view key, const engine::Tween& tween) { AddTween(tween, key); }
    static void DeleteTweener(std::string_view key);
    static void KillAllTween(std::string_view key);

    template <class T>
    static void AddTween(const engine::Tween& tween) {
        AddTween(tween, std::type_index(typeid(T)));
    }
    template <class T>
    static void DeleteTweener() {
        DeleteTweener(std::type_index(typeid(T)));
    }
    template <class T>
    static void KillAllTween() {
        KillAllTween(std::type_index(typeid(T)));
    }

    // The tweens filed under the key; none when the key was never filed or was forgotten.
    static const TweenMemory* Find(std::string_view key);
    // Forgets every key (a new boot starts from empty tables).
    static void Reset();

private:
    using KeyTable = std::map<std::string, TweenMemory, std::less<>>;
    using TypeTable = std::map<std::type_index, TweenMemory>;

    static KeyTable& s_TweenTable();
    static TypeTable& t_TweenTable();
    static void AddTween(const engine::Tween& tween, std::type_index type);
    static void DeleteTweener(std::type_index type);
    static void KillAllTween(std::type_index type);
    static void Add(TweenMemory& memory, const engine::Tween& tween);
    static void Kill(TweenMemory& memory);
};
