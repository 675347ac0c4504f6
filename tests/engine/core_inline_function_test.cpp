/*
 * Checks that InlineFunction stores small captures without heap use, copies and releases captures
 * correctly and treats every null source as empty. Heap use is measured with the allocation
 * counter, and capture lifetime through the use count of a shared pointer.
 */
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/diagnostics/AllocationCounter.h"

namespace engine {
namespace {

using Callback = InlineFunction<int()>;

TEST(InlineFunction, CapturesOfTwoObjectRefsNeverTouchTheHeap) {
    Object first;
    Object second;
    const ObjectRef<Object> a(&first);
    const ObjectRef<Object> b(&second);
    // Read once the objects and refs exist, so only the work of the callbacks is measured.
    const std::uint64_t before = HeapAllocationCount();
    Callback f = [a, b] { return (a.Get() ? 1 : 0) + (b.Get() ? 1 : 0); };
    Callback copy = f;
    Callback moved = std::move(copy);
    const int result = f() + moved();
    f = moved;
    EXPECT_EQ(HeapAllocationCount(), before) << "std::function allocates for such a capture";
    EXPECT_EQ(result, 4);
}

// Copies are separate callables on both storage paths; captures die with their last holder.
template <class Padding>
void CheckCopiesAndLifetime() {
    // The use count shows how many callbacks hold the capture: 1 here, 2 with f, 3 with the copy.
    // The move leaves it at 3, and the two resets bring it back to 1.
    auto token = std::make_shared<int>(0);
    Callback f = [token, counter = 0, pad = Padding{}]() mutable {
        static_cast<void>(pad);
        return ++counter;
    };
    EXPECT_EQ(token.use_count(), 2);
    Callback copy = f;
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_EQ(f(), 1);
    EXPECT_EQ(f(), 2);
    EXPECT_EQ(copy(), 1) << "a copy keeps its own state";
    Callback moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT: a moved-from callback reads as empty
    // The counter travels with the move: the copy had reached 1, so this call gives 2.
    EXPECT_EQ(moved(), 2);
    moved = nullptr;
    f = Callback{};
    EXPECT_EQ(token.use_count(), 1) << "reassigning releases the captures";
}

TEST(InlineFunction, SmallAndLargeCapturesCopyAndReleaseAlike) {
    CheckCopiesAndLifetime<std::array<char, 8>>();    // kept inline
    CheckCopiesAndLifetime<std::array<char, 256>>();  // kept on the heap
}

TEST(InlineFunction, EmptyOnesReadFalseAndThrowWhenCalled) {
    const std::function<int()> none;
    int (*nothing)() = nullptr;
    // The last two wrap a null std::function and a null function pointer. Their types are
    // callable, so emptiness must be decided by value.
    for (const Callback& empty : {Callback{}, Callback{nullptr}, Callback{none}, Callback{nothing}}) {
        EXPECT_FALSE(empty);
        EXPECT_THROW(empty(), std::bad_function_call);
    }
    const Callback wrapped{std::function<int()>([] { return 7; })};
    EXPECT_EQ(wrapped(), 7);
}

}  // namespace
}  // namespace engine
