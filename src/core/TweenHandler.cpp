/*
 * Holds two tables of tween lists, one by text key and one by type, with the same rules for both.
 * Killing leaves the list as it is and forgetting leaves the tweens running, so to stop tweens and
 * drop their handles, KillAllTween must come before DeleteTweener: a cleared list has nothing left
 * to kill.
 */
#include "core/TweenHandler.h"

#include <algorithm>

// Made on the first call, so filing a tween works even while other static objects are still being
// set up.
TweenHandler::KeyTable& TweenHandler::s_TweenTable() {
    static KeyTable table;
    return table;
}

TweenHandler::TypeTable& TweenHandler::t_TweenTable() {
    static TypeTable table;
    return table;
}

void TweenHandler::Add(TweenMemory& memory, const engine::Tween& tween) {
    auto& list = memory.ListTween;
    if (std::find(list.begin(), list.end(), tween) == list.end()) list.push_back(tween);
}

// Stopping without completing: no end value is jumped to and no completion step runs.
void TweenHandler::Kill(TweenMemory& memory) {
    for (engine::Tween& tween : memory.ListTween) tween.Kill(false);
}

void TweenHandler::AddTween(const engine::Tween& tween, const std::string_view key) {
    auto& table = s_TweenTable();
    auto it = table.find(key);
    if (it == table.end()) it = table.emplace(std::string(key), TweenMemory{}).first;
    Add(it->second, tween);
}

// A forgotten key reads as absent; its list is kept empty so filing under it again reuses the storage.
void TweenHandler::DeleteTweener(const std::string_view key) {
    auto& table = s_TweenTable();
    const auto it = table.find(key);
    if (it != table.end()) it->second.ListTween.clear();
}

void TweenHandler::KillAllTween(const std::string_view key) {
    auto& table = s_TweenTable();
    const auto it = table.find(key);
    if (it != table.end()) Kill(it->second);
}

// The pointer stays good through later filings, as map entries do not move, but not through Reset.
// Killed tweens still count until the key is forgotten.
const TweenMemory* TweenHandler::Find(const std::string_view key) {
    const auto& table = s_TweenTable();
    const auto it = table.find(key);
    return it == table.end() || it->second.ListTween.empty() ? nullptr : &it->second;
}

void TweenHandler::AddTween(const engine::Tween& tween, const std::type_index type) {
    Add(t_TweenTable()[type], tween);
}

void TweenHandler::DeleteTweener(const std::type_index type) {
    auto& table = t_TweenTable();
    const auto it = table.find(type);
    if (it != table.end()) it->second.ListTween.clear();
}

void TweenHandler::KillAllTween(const std::type_index type) {
    auto& table = t_TweenTable();
    const auto it = table.find(type);
    if (it != table.end()) Kill(it->second);
}

// Drops the lists with their storage; tweens still running are not stopped.
void TweenHandler::Reset() {
    s_TweenTable().clear();
    t_TweenTable().clear();
}
