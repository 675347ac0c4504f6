#pragma once

// The platform's store-rating prompt. On desktop an in-game prompt asks the player, and only its rate
// button opens the store page. Bound by the composition; unbound, nothing is asked.
class IStoreReview {
public:
    virtual void RequestReview() = 0;

protected:
    ~IStoreReview() = default;
};
