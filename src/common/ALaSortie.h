#pragma once
// Runs a cleanup when a scope ends, also when an error leaves it. A failing cleanup
// never hides the error that is already on its way.
#include <utility>

namespace orvane {

template <typename Action> class ALaSortie {
public:
    explicit ALaSortie(Action action) : action_(std::move(action)) { }
    ~ALaSortie()
    {
        if (actif_) {
            try {
                action_();
            } catch (...) {
            }
        }
    }
    ALaSortie(const ALaSortie&) = delete;
    ALaSortie& operator=(const ALaSortie&) = delete;
    void annule() { actif_ = false; }

private:
    Action action_;
    bool actif_ = true;
};

} // namespace orvane
