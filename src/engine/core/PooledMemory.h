#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

// Containers whose nodes come from a pool their owner keeps: a node dropped (a text no longer shown)
// lends its memory to the next one rather than going back to the heap, so a steady frame that swaps
// one entry for another allocates nothing. The browser build's standard library has no memory
// resources; there the same containers use the heap.
namespace engine::pooled {

#if __has_include(<memory_resource>)

using Resource = std::pmr::memory_resource;
template <class T>
using Allocator = std::pmr::polymorphic_allocator<T>;

// Blocks up to `largestBlock` bytes pooled by size over an arena of `arenaBytes` made up front.
class Pool {
public:
    Pool(std::size_t arenaBytes, std::size_t largestBlock)
        : m_Arena(arenaBytes), m_Pool({0, largestBlock}, &m_Arena) {}
    Resource* Get() { return &m_Pool; }

private:
    std::pmr::monotonic_buffer_resource m_Arena;
    std::pmr::unsynchronized_pool_resource m_Pool;
};

#else

struct Resource {};

template <class T>
struct Allocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = Allocator<U>;
    };
    Allocator() noexcept = default;
    Allocator(Resource*) noexcept {}
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
};
template <class T, class U>
bool operator==(const Allocator<T>&, const Allocator<U>&) noexcept {
    return true;
}

class Pool {
public:
    Pool(std::size_t, std::size_t) {}
    Resource* Get() { return &m_Resource; }

private:
    Resource m_Resource;
};

#endif

using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;
template <class K, class V, class Less = std::less<K>>
using Map = std::map<K, V, Less, Allocator<std::pair<const K, V>>>;

}  // namespace engine::pooled
